/*
 * Checks the translation between Windows-form paths such as "D:\x" and paths on the host, through
 * a map from drive letters to folders. The map is filled from a text list, from the environment or
 * by direct calls to map. toHost and toWindows give nullopt when a path has no counterpart. On
 * Windows the paths are expected to come back unchanged, and elsewhere the syntax of the list is
 * tested. The last tests cover startFolder, which relies on the map, and the time of day.
 */
#include "paths/drive_map.h"
#include "settings/platform.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

#ifdef _WIN32
// Windows has real drive letters: a Windows-form path is the host path.
TEST(DriveMap, IsTheIdentityOnWindows) {
    const auto parsed = driveMapFromEnvironment();
    EXPECT_TRUE(parsed.rejected.empty());
    const auto drives = parsed.drives.drives();
    ASSERT_FALSE(drives.empty());
    // The drive's name ends at the colon, and without the backslash "C:x" would be relative to
    // that drive's current folder.
    const std::string root = drives.front() + "\\";
    EXPECT_TRUE(parsed.drives.isReady(drives.front()));
    EXPECT_EQ(parsed.drives.toHost(root + "TmpSibra\\TempDir"),
              std::filesystem::path(root + "TmpSibra\\TempDir"));
    EXPECT_EQ(parsed.drives.toWindows(std::filesystem::path(root + "Meeting\\Evt")),
              root + "Meeting\\Evt");
    const auto here = std::filesystem::current_path();
    EXPECT_EQ(parsed.drives.toHost(parsed.drives.toWindows(here).value_or("")), here);
}
#else
// The drive list of SIBRATARVEL_DRIVES, for systems without drive letters.
TEST(DriveMap, ParsesTheDriveListAndKeepsCOnTheRootByDefault) {
    // Spaces, a small letter, a slash at the end and an empty last entry are all accepted.
    // "/mnt/e/" and "E:\x" join to "/mnt/e/x" without a doubled slash, and C: is there although
    // the list does not name it.
    const auto parsed = parseDriveMap(" d=/media/usb ; E=/mnt/e/ ;");
    EXPECT_TRUE(parsed.rejected.empty());
    EXPECT_EQ(parsed.drives.drives(), (std::vector<std::string>{"C:", "D:", "E:"}));
    EXPECT_EQ(parsed.drives.toHost("c:\\TmpSibra\\TempDir"), "/TmpSibra/TempDir");
    EXPECT_EQ(parsed.drives.toHost("E:\\x"), "/mnt/e/x");
    EXPECT_EQ(parseDriveMap("").drives.toHost("C:\\"), "/");
}

TEST(DriveMap, CMovesWhenTheListSaysSo) {
    EXPECT_EQ(parseDriveMap("C=/srv/c").drives.toHost("C:\\a"), "/srv/c/a");
}

TEST(DriveMap, RejectsEntriesThatAreNotLetterAndAbsoluteFolder) {
    // "media" is not absolute, "7" is no letter, "E" has no folder and "GH" is two letters. Such
    // entries are returned as written, in their order, and do not stop "F=/f" from being taken.
    const auto parsed = parseDriveMap("D=media;7=/x;E;F=/f;GH=/g");
    EXPECT_EQ(parsed.rejected, (std::vector<std::string>{"D=media", "7=/x", "E", "GH=/g"}));
    EXPECT_EQ(parsed.drives.drives(), (std::vector<std::string>{"C:", "F:"}));
}
#endif

TEST(DriveMap, UnmappedDrivesAndBadPathsHaveNoHostPath) {
    const auto drives = parseDriveMap("").drives;
    // Three different reasons: a letter that is not mapped, a path without a drive, and a
    // character that Windows forbids in names.
    EXPECT_EQ(drives.toHost("D:\\x"), std::nullopt);
    EXPECT_EQ(drives.toHost("x"), std::nullopt);
    EXPECT_EQ(drives.toHost("C:\\a|b"), std::nullopt);
}

TEST(DriveMap, ADriveWhoseFolderIsMissingIsNotReady) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "d");
    DriveMap drives;
    drives.map("D:", dir / "d");
    // The letter may be small and may lack its colon, both here and in isReady.
    drives.map("e", dir / "absent");
    EXPECT_TRUE(drives.isReady("d:"));
    EXPECT_TRUE(drives.isReady("D"));
    EXPECT_FALSE(drives.isReady("E:"));
    // Never mapped, where E: above is mapped to a folder that does not exist: both count as not
    // ready.
    EXPECT_FALSE(drives.isReady("F:"));
    EXPECT_FALSE(drives.isReady(""));
}

TEST(DriveMap, HostPathsComeBackInWindowsFormUnderTheDeepestRoot) {
    DriveMap drives;
    // With C: on "/", each absolute path lies under at least one root, so the result depends on
    // the deepest root winning.
    drives.map("C:", "/");
    drives.map("D:", "/media/usb");
    EXPECT_EQ(drives.toWindows("/media/usb/Meeting/Evt"), "D:\\Meeting\\Evt");
    EXPECT_EQ(drives.toWindows("/media/usb"), "D:\\");
    EXPECT_EQ(drives.toWindows("/media/usb/Meeting/"), "D:\\Meeting");
    // Roots are matched by whole names: "/media/usbkey" begins with the characters of "/media/usb"
    // but is not inside it.
    EXPECT_EQ(drives.toWindows("/media/usbkey"), "C:\\media\\usbkey");
    // The ".." is resolved before a root is chosen: the path becomes "/media/x", which is no
    // longer under D:.
    EXPECT_EQ(drives.toWindows("/media/usb/../x"), "C:\\media\\x");
#ifndef _WIN32
    // A host name Windows could not hold has no Windows form.
    EXPECT_EQ(drives.toWindows("/media/usb/a\\b"), std::nullopt);
    EXPECT_EQ(drives.toWindows("/media/usb/a:b"), std::nullopt);
#endif
    EXPECT_EQ(drives.toWindows("relative"), std::nullopt);
}

TEST(DriveMap, RoundTripKeepsAccentedNames) {
    DriveMap drives;
    drives.map("D:", "/media/usb");
    const auto host = drives.toHost("D:\\Réunion\\Évry");
    ASSERT_TRUE(host);
    EXPECT_EQ(drives.toWindows(*host), "D:\\Réunion\\Évry");
}

TEST(StartFolder, IsTheWorkingFolderOrTheFirstReadyRoot) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "c" / "work");
    Platform platform;
    platform.drives.map("C:", dir / "c");
    platform.workingFolder = dir / "c" / "work";
    EXPECT_EQ(startFolder(platform), "C:\\work");
    // C: is mapped to a folder here and not to "/", so this path lies under no root and the first
    // ready drive is used instead.
    platform.workingFolder = "/elsewhere";
    EXPECT_EQ(startFolder(platform), "C:\\");
    // A map made this way has no drives, not even the C: that an empty list gives, so there is
    // nothing to fall back on and the result is empty.
    platform.drives = DriveMap();
    EXPECT_EQ(startFolder(platform), "");
}

TEST(Clock, GivesHoursMinutesAndSeconds) {
    const auto time = systemTimeOfDay();
    // Stops before the indexing below if the text is shorter than the form "HH:MM:SS".
    ASSERT_EQ(time.size(), 8u);
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
}

} // namespace
} // namespace sibratarvel
