/*
 * Checks how Windows paths are read as plain text: one written form for each folder, the drive
 * taken off the front, the names below the root and the rule for a single name. Input that breaks
 * a rule gives nullopt or false.
 */
#include "paths/windows_path.h"
#include "text/windows_name.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace sibratarvel {
namespace {

TEST(WindowsPath, NormalizesToOneWrittenForm) {
    const struct {
        std::string text;
        std::optional<std::string> normal;
    } cases[] = {
        {"C:\\", "C:\\"},
        {"c:", "C:\\"},
        {"d:\\Meeting\\Evt", "D:\\Meeting\\Evt"},
        {"D:/Meeting/Evt/", "D:\\Meeting\\Evt"},
        {"D:\\\\Meeting\\.\\Old\\..\\Evt\\", "D:\\Meeting\\Evt"},
        {"D:\\..\\..", "D:\\"},
        {"D:\\Réunion été", "D:\\Réunion été"},
        {"", std::nullopt},
        {"\\Meeting", std::nullopt},
        {"1:\\", std::nullopt},
        {"Meeting\\Evt", std::nullopt},
        {"D:\\Mee:ting", std::nullopt},
        {"D:\\a*b", std::nullopt},
        {std::string("D:\\a\0b", 6), std::nullopt},
        {"D:\\a\tb", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalizeWindowsPath(c.text), c.normal) << c.text;
    }
}

TEST(WindowsPath, DriveOnlyIsALetterAndAColonAlone) {
    EXPECT_EQ(driveOnly("d:"), "D:");
    // With a backslash it is a root, not a bare drive; driveOf accepts longer text.
    EXPECT_EQ(driveOnly("D:\\"), std::nullopt);
    EXPECT_EQ(driveOnly("D"), std::nullopt);
    EXPECT_EQ(driveOnly("::"), std::nullopt);
    EXPECT_EQ(driveOf("e:\\x"), "E:");
    EXPECT_EQ(driveOf("\\x"), std::nullopt);
}

TEST(WindowsPath, FolderNamesBelowTheRoot) {
    EXPECT_TRUE(folderNames("C:\\").empty());
    EXPECT_EQ(folderNames("C:\\A\\B c"), (std::vector<std::string>{"A", "B c"}));
}

TEST(WindowsPath, NamesWindowsCouldHold) {
    EXPECT_TRUE(isWindowsName("12S2CAM.cl"));
    for (const char* bad : {"", "a\\b", "a/b", "a:b", "a?", "a|b", "\x01"}) {
        EXPECT_FALSE(isWindowsName(bad)) << bad;
    }
}

} // namespace
} // namespace sibratarvel
