/*
 * Covers both directions of the settings line: buildSettingsLine joins five folders and a camera
 * style into CP1252 bytes, while settingsPieces splits such a line back into UTF-8 pieces and
 * parseCameraStyle reads the style piece. The line begins and ends with a semicolon, so the pieces
 * have an empty one at each end and the folders start at index 1.
 */
#include "settings/settings_line.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

SettingsValues example(CameraStyle style) {
    return {{"D:\\Meeting\\Evt", "D:\\Camera\\Startlist", "D:\\Camera\\Results", "D:\\Meeting\\Lif",
             "C:\\"},
            style};
}

TEST(SettingsLine, BuildsTheSixFieldsBetweenSemicolons) {
    const std::string folders =
        ";D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;C:\\;";
    EXPECT_EQ(buildSettingsLine(example(CameraStyle::Star)).line, folders + "1;");
    EXPECT_EQ(buildSettingsLine(example(CameraStyle::Trelmora)).line, folders + "0;");
    // Any state of the check box but unchecked is saved as "1".
    EXPECT_EQ(buildSettingsLine(example(CameraStyle::Undecided)).line, folders + "1;");
}

TEST(SettingsLine, FoldersAreWrittenInCp1252AndKeptUnchanged) {
    auto values = example(CameraStyle::Trelmora);
    values.folders[0] = "D:\\Réunion;été";
    const auto built = buildSettingsLine(values);
    // Zero means that every folder could be encoded; otherwise the value is the position of a
    // folder counted from 1.
    EXPECT_EQ(built.unwritable, 0u);
    // Each accented letter takes one byte in CP1252, so the two folders and their three semicolons
    // fill exactly 16 bytes.
    EXPECT_EQ(built.line.substr(0, 16), ";D:\\R\xE9union;\xE9t\xE9;");
}

TEST(SettingsLine, AFolderCp1252CannotHoldIsNotWritten) {
    auto values = example(CameraStyle::Trelmora);
    values.folders[3] = "D:\\Ωmega";
    const auto built = buildSettingsLine(values);
    // Index 3 is reported as 4, and the whole line is withheld rather than saved with a damaged
    // folder.
    EXPECT_EQ(built.unwritable, 4u);
    EXPECT_TRUE(built.line.empty());
}

TEST(SettingsLine, PiecesComeBackAsUtf8) {
    // Four semicolons give five pieces: empty pieces are kept, since dropping one would shift the
    // fields after it.
    EXPECT_EQ(settingsPieces(";D:\\R\xE9union;C:\\;;"),
              (std::vector<std::string>{"", "D:\\Réunion", "C:\\", "", ""}));
    EXPECT_EQ(settingsPieces(""), (std::vector<std::string>{""}));
}

// Surrounding spaces and leading zeros are accepted, but the entire field must be a number from 0
// to 2. A value too large for an integer gives nullopt like other bad input.
TEST(SettingsLine, CameraStyleIsACheckBoxValue) {
    const struct {
        const char* field;
        std::optional<CameraStyle> value;
    } cases[] = {{"0", CameraStyle::Trelmora},  {"1", CameraStyle::Star},
                 {"2", CameraStyle::Undecided}, {" 1 ", CameraStyle::Star},
                 {"01", CameraStyle::Star},     {"", std::nullopt},
                 {"3", std::nullopt},           {"-1", std::nullopt},
                 {"1x", std::nullopt},          {"99999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseCameraStyle(c.field), c.value) << '"' << c.field << '"';
    }
}

TEST(SettingsLine, DefaultDialogLineHasFiveDriveRootsAndNoStyle) {
    const auto pieces = settingsPieces(defaultDialogLine);
    // Seven semicolons make eight pieces: an empty one, five folders, the style and another empty
    // one. The empty style parses to nullopt, so no camera is chosen.
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(pieces[5], "c:\\");
    EXPECT_EQ(pieces[6], "");
}

} // namespace
} // namespace sibratarvel
