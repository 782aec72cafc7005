/*
 * Writes the two settings files into temporary folders and compares the bytes on disk.
 * saveMainSettings needs two calls when its folder is missing, one that creates the folder and one
 * that writes, whereas writeSettingsFile does both in a single call. Both replace the earlier
 * content, add the CR LF themselves and report a failure with a reason.
 */
#include "settings/settings_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(SaveMainSettings, FirstCreatesOnlyTheFolderThenWrites) {
    test::TempDir program;
    const auto first = saveMainSettings(program / "TmpSibra", ";a;b;c;d;e;0;");
    EXPECT_EQ(first.result, SaveResult::FolderCreated);
    // The folder is still empty after the first call: FolderCreated means that the settings were
    // not saved, so a caller that wants them on disk has to call again.
    EXPECT_EQ(test::listFolder(program / "TmpSibra"), "");

    const auto second = saveMainSettings(program / "TmpSibra", ";a;b;c;d;e;0;");
    EXPECT_EQ(second.result, SaveResult::Written);
    EXPECT_EQ(test::readBytes(program / "TmpSibra" / "TempDir.ini"), ";a;b;c;d;e;0;\r\n");
}

TEST(SaveMainSettings, AFirstRunInAFreshAccountCreatesTheConfigurationFolderToo) {
    test::TempDir home;
    // Neither .config nor SibraTarvel exists yet, so the parents have to be created along with the
    // last folder.
    const auto folder = home / ".config/SibraTarvel/TmpSibra";
    EXPECT_EQ(saveMainSettings(folder, ";a;").result, SaveResult::FolderCreated);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(saveMainSettings(folder, ";a;").result, SaveResult::Written);
    EXPECT_EQ(test::readBytes(folder / "TempDir.ini"), ";a;\r\n");
}

TEST(SaveMainSettings, ReplacesTheWholeFile) {
    test::TempDir program;
    // The old content is longer than the new line and has a second line, so writing over it
    // without truncating would leave a visible tail.
    program.write("TmpSibra/TempDir.ini",
                  ";old;line;that;is;much;longer;than;the;new;one;\r\nmore\r\n");
    EXPECT_EQ(saveMainSettings(program / "TmpSibra", ";n;").result, SaveResult::Written);
    EXPECT_EQ(test::readBytes(mainSettingsFile(program / "TmpSibra")), ";n;\r\n");
}

TEST(SaveMainSettings, FailsWithAReasonWhenTmpSibraExistsButTheFileCannotBeWritten) {
    test::TempDir program;
    // A folder takes the place of TempDir.ini, which blocks the write whatever rights the test
    // runs with, root included.
    std::filesystem::create_directories(program / "TmpSibra" / "TempDir.ini");
    const auto outcome = saveMainSettings(program / "TmpSibra", ";a;");
    EXPECT_EQ(outcome.result, SaveResult::Failed);
    EXPECT_FALSE(outcome.reason.empty());

    // TmpSibra being a file is no folder to create either.
    test::TempDir other;
    other.write("TmpSibra", "x");
    EXPECT_EQ(saveMainSettings(other / "TmpSibra", ";a;").result, SaveResult::Failed);
    EXPECT_EQ(test::readBytes(other / "TmpSibra"), "x");
}

TEST(WriteSettingsFile, CreatesItsFolderAndEndsTheLineWithCrLf) {
    test::TempDir c;
    std::string reason;
    ASSERT_TRUE(writeSettingsFile(c / "TmpSibra" / "TempDir", ";c:\\;", reason)) << reason;
    EXPECT_EQ(test::readBytes(c / "TmpSibra" / "TempDir"), ";c:\\;\r\n");

    // A plain file stands where the folder is needed, so the folder cannot be made and the reason
    // must be filled in.
    c.write("blocked", "");
    EXPECT_FALSE(writeSettingsFile(c / "blocked" / "TempDir", ";", reason));
    EXPECT_FALSE(reason.empty());
}

} // namespace
} // namespace sibratarvel
