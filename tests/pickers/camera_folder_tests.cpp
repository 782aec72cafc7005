/*
 * Checks which names count as camera files, how they are ordered and what readCameraFolder()
 * returns for a folder. The listing tests write real files into a temporary folder and read it
 * back. The error text is what tells an empty folder from one that cannot be read, as both give no
 * files.
 */
#include "pickers/camera_folder.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const CameraFolder& folder) {
    std::vector<std::string> result;
    for (const auto& file : folder.files) {
        result.push_back(file.name);
    }
    return result;
}

// The ending counts in either case and must be the last one. A name that starts with a dot is
// refused even with a stem, as .race.cl shows.
TEST(CameraFileName, MatchesStarDotClAsWindowsDoes) {
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"12S2CAM.cl", true}, {"X.CL", true},   {"x.Cl", true},      {"a.b.cl", true},
        {"x.cl.bak", false},  {"x.clx", false}, {"xcl", false},      {"cl", false},
        {"x.lif", false},     {".cl", false},   {".race.cl", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCameraFileName(c.name), c.matches) << c.name;
    }
}

// Names compare character by character, so 10.cl comes before 9.cl. The underscore before the
// letters fits a comparison in lower case. A.cl and a.CL differ only in case and still have a
// fixed order, which std::sort alone would not give to equal names.
TEST(CameraFileName, OrdersByNameWithoutRegardToCase) {
    std::vector<std::string> list{"b.cl", "C.cl", "a.CL", "_x.cl", "9.cl", "A.cl", "10.cl"};
    std::sort(list.begin(), list.end(), cameraNameLess);
    EXPECT_EQ(list,
              (std::vector<std::string>{"10.cl", "9.cl", "_x.cl", "A.cl", "a.CL", "b.cl", "C.cl"}));
}

TEST(CameraFolderListing, OrdinaryCameraFilesInNameOrderWithSizeAndTime) {
    test::TempDir dir;
    dir.write("b.cl", "bb");
    dir.write("A.CL", "a");
    dir.write("e.cl", "12345");
    dir.write("notes.txt", "x");
    dir.write(".hidden.cl", "x");
    // A folder is left out even when its name matches, a link to a file is listed under the link's
    // own name, and a link to nothing is dropped without an error.
    fs::create_directory(dir / "d.cl");
    fs::create_symlink(dir / "b.cl", dir / "link.cl");
    fs::create_symlink(dir / "gone", dir / "dangling.cl"); // like a file removed mid-listing

    const auto folder = readCameraFolder(dir.path());
    EXPECT_EQ(folder.error, "");
    EXPECT_EQ(names(folder), (std::vector<std::string>{"A.CL", "b.cl", "e.cl", "link.cl"}));
    ASSERT_EQ(folder.files.size(), 4u);
    EXPECT_EQ(folder.files[2].size, 5u);
    EXPECT_EQ(folder.files[2].modified, fs::last_write_time(dir / "e.cl"));
}

TEST(CameraFolderListing, AFolderThatCannotBeReadGivesAReasonAndNoFiles) {
    test::TempDir dir;
    dir.write("a.cl", "a");
    // One path does not exist, the other is a file and not a folder.
    for (const auto& folder : {dir / "missing", dir / "a.cl"}) {
        const auto listing = readCameraFolder(folder);
        EXPECT_NE(listing.error, "") << folder;
        EXPECT_TRUE(listing.files.empty()) << folder;
    }
}

TEST(CameraFolderListing, EmptyFolder) {
    test::TempDir dir;
    const auto folder = readCameraFolder(dir.path());
    EXPECT_EQ(folder.error, "");
    EXPECT_TRUE(folder.files.empty());
}

} // namespace
} // namespace sibratarvel
