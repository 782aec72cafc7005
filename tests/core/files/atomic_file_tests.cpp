/*
 * Checks, on real temporary folders, that replacing a file shows either the old content or the
 * new, and that clearing stale temporaries spares everything else. Most tests end by listing the
 * whole folder, since a forgotten temporary file shows up there and not in the target's content.
 * Each test has its own folder, so none depends on another.
 */
#include "files/atomic_file.h"
#include "files/open_writers.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace sibratarvel {
namespace {

TEST(ReplaceFile, CreatesThenReplacesAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto target = dir / "Startlist.csv";
    ASSERT_TRUE(replaceFile(target, "first"));
    ASSERT_TRUE(replaceFile(target, "second\r\n"));
    EXPECT_EQ(test::readBytes(target), "second\r\n");
    ASSERT_TRUE(replaceFile(target, "third", Durability::onDisk));
    EXPECT_EQ(test::readBytes(target), "third");
    // One listing after three writes covers both durability modes: a temporary left by any of them
    // would appear beside the target.
    EXPECT_EQ(test::listFolder(dir.path()), "Startlist.csv");
}

TEST(ReplaceFile, EmptyContentGivesAnEmptyFile) {
    test::TempDir dir;
    ASSERT_TRUE(replaceFile(dir / "x.lif", ""));
    EXPECT_TRUE(std::filesystem::exists(dir / "x.lif"));
    EXPECT_EQ(std::filesystem::file_size(dir / "x.lif"), 0u);
}

TEST(ReplaceFile, ANameAtTheFileNameLimitCanStillBeWritten) {
    test::TempDir dir;
    // 255 bytes is the usual limit for one name, so a temporary name made by lengthening the
    // target's would not fit.
    const std::string longest(255, 'N');
    ASSERT_TRUE(replaceFile(dir / longest, "data"));
    EXPECT_EQ(test::readBytes(dir / longest), "data");
}

TEST(ReplaceFile, AReaderHoldingTheTargetOpenKeepsReadingTheWholeOldFile) {
    test::TempDir dir;
    const auto target = dir / "100M CAM.lif";
    // Larger than a stream's usual buffer, so most of the old content is still unread when the
    // replacement happens.
    const std::string old(100000, 'o');
    ASSERT_TRUE(replaceFile(target, old));
    std::ifstream holder(target, std::ios::binary);
    char first = 0;
    holder.get(first);
#ifdef _WIN32
    // Windows renames nothing over a file another program holds open: the
    // write fails with a reason and leaves the old file whole, until it is let go.
    const auto held = replaceFile(target, "new");
    ASSERT_FALSE(held);
    EXPECT_FALSE(held.reason().empty());
    EXPECT_EQ(test::listFolder(dir.path()), "100M CAM.lif");
    const std::string rest((std::istreambuf_iterator<char>(holder)), {});
    EXPECT_EQ(first + rest, old);
    holder.close();
    EXPECT_EQ(test::readBytes(target), old);
    ASSERT_TRUE(replaceFile(target, "new"));
#else
    // The open stream stays tied to the old file, while the name now leads to the new one.
    ASSERT_TRUE(replaceFile(target, "new"));
    const std::string rest((std::istreambuf_iterator<char>(holder)), {});
    EXPECT_EQ(first + rest, old);
#endif
    EXPECT_EQ(test::readBytes(target), "new");
}

TEST(ReplaceFile, MissingFolderFailsWithAReason) {
    test::TempDir dir;
    const auto written = replaceFile(dir / "absent" / "x.lif", "data");
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.reason().empty());
}

TEST(ReplaceFile, AFolderInTheWayKeepsItAndLeavesNothingBehind) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "Startlist.csv");
    EXPECT_FALSE(replaceFile(dir / "Startlist.csv", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Startlist.csv"));
    EXPECT_EQ(test::listFolder(dir.path()), "Startlist.csv");
}

// A run killed between writing its temporary file and renaming it leaves the
// file behind; the next run removes those older than the age given, and
// nothing else.
TEST(StaleTemporaries, OnlyOldTemporaryFilesOfTheProgramGo) {
    test::TempDir dir;
    // Two hours old against a limit of one: age condemns all five names, so only their form can
    // save them. "1234" has four digits where the removed name has eight, "x.tmp" lacks the prefix
    // and ".keep" follows the ending. The file written next has the right form but is too recent.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const char* name : {".sibratarvel-0000abcd.tmp", ".sibratarvel-1234.tmp", "x.tmp",
                             "RESULT.lif", ".sibratarvel-0000beef.tmp.keep"}) {
        dir.write(name, "x");
        std::filesystem::last_write_time(dir / name, old);
    }
    dir.write(".sibratarvel-00001111.tmp", "being written right now");
    EXPECT_EQ(removeStaleTemporaries(dir.path(), std::chrono::hours(1)), 1u);
    EXPECT_EQ(test::listFolder(dir.path()),
              ".sibratarvel-00001111.tmp .sibratarvel-0000beef.tmp.keep "
              ".sibratarvel-1234.tmp RESULT.lif x.tmp");
    // A missing folder counts as nothing removed, not as an error.
    EXPECT_EQ(removeStaleTemporaries(dir / "missing", std::chrono::hours(1)), 0u);
}

// Another program writing into the same folder keeps its temporary file,
// however long its write takes.
TEST(StaleTemporaries, AFileStillOpenForWritingStays) {
    test::TempDir dir;
    const auto held = dir.write(".sibratarvel-0000abcd.tmp", "x");
    std::ofstream writer(held, std::ios::app);
    // Set after opening and with nothing written since, so the age stays past the limit and only
    // the open writer can keep the file.
    std::filesystem::last_write_time(held, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(2));
    if (writerOf(held) == Writer::unknown) {
        GTEST_SKIP() << "this system does not tell who holds a file open";
    }
    EXPECT_EQ(removeStaleTemporaries(dir.path(), kStaleTemporaryAge), 0u);
    // Nothing is buffered, so closing leaves the old time in place and the same file can go at
    // once.
    writer.close();
    EXPECT_EQ(removeStaleTemporaries(dir.path(), kStaleTemporaryAge), 1u);
    EXPECT_EQ(test::listFolder(dir.path()), "");
}

} // namespace
} // namespace sibratarvel
