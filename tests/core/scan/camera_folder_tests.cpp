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
    std::vector<std::string> expected{"A.CL", "b.cl", "e.cl"};
#ifndef _WIN32
    // A link to a camera file lists as that file; a dangling one not at all.
    // (Windows links need rights an operator's account lacks.)
    fs::create_symlink(dir / "b.cl", dir / "link.cl");
    fs::create_symlink(dir / "gone", dir / "dangling.cl");
    expected.emplace_back("link.cl");
#endif

    const auto files = readCameraFolder(dir.path());
    ASSERT_TRUE(files);
    std::vector<std::string> names;
    for (const auto& file : *files) {
        names.push_back(file.name);
        EXPECT_EQ(file.path, dir / file.name);
    }
    EXPECT_EQ(names, expected);
    ASSERT_EQ(files->size(), expected.size());
    EXPECT_EQ((*files)[2].size, 5u);
    EXPECT_EQ((*files)[2].modified, fs::last_write_time(dir / "e.cl"));
#ifndef _WIN32
    EXPECT_EQ((*files)[3].size, 2u);
#endif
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
