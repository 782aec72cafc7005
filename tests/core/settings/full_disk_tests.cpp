#include "settings/settings_file.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

// Both settings files on a full file system: the earlier line stays whole and
// no temporary file is left beside it.
TEST(SettingsOnAFullDisk, KeepThePreviousLineWhole) {
    test::TempDir program;
    const auto folder = program / "TmpSibra";
    test::SmallDisk disk(folder, 64 * 1024);
    if (!disk.available()) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    const auto dialogFile = folder / "TempDir";
    ASSERT_EQ(saveMainSettings(folder, ";old;").result, SaveResult::Written);
    std::string reason;
    ASSERT_TRUE(writeSettingsFile(dialogFile, ";old dialog;", reason)) << reason;

    disk.fill();
    const std::string longLine(8192, 'x');
    EXPECT_EQ(saveMainSettings(folder, longLine).result, SaveResult::Failed);
    EXPECT_FALSE(writeSettingsFile(dialogFile, longLine, reason));

    EXPECT_EQ(test::readBytes(mainSettingsFile(folder)), ";old;\r\n");
    EXPECT_EQ(test::readBytes(dialogFile), ";old dialog;\r\n");
    EXPECT_EQ(test::listFolder(folder), ".filler TempDir TempDir.ini");
}

} // namespace
} // namespace sibratarvel
