#include "scan/camera_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

TEST(CameraFolderListing, OrdinaryCameraFilesInNameOrderWithSizeAndTime) {
    test::TempDir dir;
    dir.write("b.cl", "bb");
    dir.write("A.CL", "a");
    dir.write("e.cl", "12345");
    dir.write("notes.txt", "x");
    dir.write(".hidden.cl", "x");
    fs::create_directory(dir / "d.cl");
    fs::create_symlink(dir / "b.cl", dir / "link.cl");
    fs::create_symlink(dir / "gone", dir / "dangling.cl");

    const auto files = readCameraFolder(dir.path());
    ASSERT_TRUE(files);
    std::vector<std::string> names;
    for (const auto& file : *files) {
        names.push_back(file.name);
        EXPECT_EQ(file.path, dir / file.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.CL", "b.cl", "e.cl", "link.cl"}));
    ASSERT_EQ(files->size(), 4u);
    EXPECT_EQ((*files)[2].size, 5u);
    EXPECT_EQ((*files)[2].modified, fs::last_write_time(dir / "e.cl"));
    EXPECT_EQ((*files)[3].size, 2u);
}

TEST(CameraFolderListing, AFolderThatCannotBeReadGivesNothing) {
    test::TempDir dir;
    dir.write("a.cl", "a");
    EXPECT_FALSE(readCameraFolder(dir / "missing"));
    EXPECT_FALSE(readCameraFolder(dir / "a.cl"));
    ASSERT_TRUE(readCameraFolder(dir.path()));
}

TEST(CameraFolderListing, EmptyFolder) {
    test::TempDir dir;
    const auto files = readCameraFolder(dir.path());
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->empty());
}

} // namespace
} // namespace sibratarvel
