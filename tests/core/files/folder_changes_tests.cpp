// The folder's changes as each system tells them (watchFolder): the kernel's
// file events on Linux, the folder's change notifications on Windows.
#include "files/folder_changes.h"
#include "support/folder_changes_probe.h"
#include "support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = FolderChanges::Clock;
using std::chrono::milliseconds;
using Kind = FolderChanges::Change::Kind;
using test::reported;

// One row of the table: the name of the test and the action run on the temporary folder once the
// watch is active.
struct Change {
    const char* what;
    std::function<void(const test::TempDir&)> make; // changes "cl/a.cl"
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.what;
}

class ChangesOfAFile : public ::testing::TestWithParam<Change> {};

TEST_P(ChangesOfAFile, NameTheFile) {
    test::TempDir dir;
    fs::create_directory(dir / "cl");
    dir.write("cl/a.cl", "old");
    // Made outside the watched folder, so that "moved_in" can bring in a finished file by a
    // rename, with no write inside the folder.
    dir.write("elsewhere.cl", "new");
    const auto changes = watchFolder(dir / "cl");
    // The watch starts after "a.cl" was written above, so a report of that name comes from the
    // change made below.
    changes->rewatch();
    ASSERT_TRUE(changes->active());
    GetParam().make(dir);
    // Of any kind: a time set alone is a write to Linux (IN_MODIFY).
    EXPECT_TRUE(reported(*changes, "a.cl", {Kind::changed, Kind::writing, Kind::closed}));
}

// The last argument turns each row's name into the end of the test's name, so these must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FolderChanges, ChangesOfAFile,
    ::testing::Values(
        Change{"written_and_closed", [](const auto& dir) { dir.write("cl/a.cl", "new"); }},
        Change{"moved_in",
               [](const auto& dir) {
                   fs::remove(dir / "cl" / "a.cl");
                   fs::rename(dir / "elsewhere.cl", dir / "cl" / "a.cl");
               }},
        Change{"moved_out",
               [](const auto& dir) { fs::rename(dir / "cl" / "a.cl", dir / "gone.cl"); }},
        Change{"removed", [](const auto& dir) { fs::remove(dir / "cl" / "a.cl"); }},
        Change{"touched",
               [](const auto& dir) {
                   const auto file = dir / "cl" / "a.cl";
                   // Set from the file's own time and not from the clock: an hour's step is a real
                   // change however coarse the file system's times are.
                   fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
               }},
        Change{"named_in_utf8",
               [](const auto& dir) {
                   // The accented name comes and goes first, so the reader has to get past it
                   // before it meets "a.cl" as the new name of the second rename.
                   fs::rename(dir / "elsewhere.cl", dir / "cl" / "é.cl");
                   fs::rename(dir / "cl" / "é.cl", dir / "cl" / "a.cl");
               }}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(FolderChanges, AWaitWithoutChangesEndsAtItsTimeOrAtTheStopRequest) {
    test::TempDir dir;
    const auto changes = watchFolder(dir.path());
    changes->rewatch();
    const volatile std::sig_atomic_t goOn = 0;
    const auto start = Clock::now();
    const auto batch = changes->wait(start + milliseconds(150), goOn);
    EXPECT_GE(Clock::now() - start, milliseconds(150));
    EXPECT_TRUE(batch.changes.empty());
    EXPECT_TRUE(batch.complete);
    const volatile std::sig_atomic_t stop = 1;
    const auto stopped = Clock::now();
    // The flag is set before the call and the deadline is ten seconds away, so a return within 100
    // ms shows that the wait looked at the flag.
    changes->wait(stopped + std::chrono::seconds(10), stop);
    EXPECT_LT(Clock::now() - stopped, milliseconds(100));
}

// A folder moved away and replaced by another of the same name: the one
// moved away is no longer watched, the one now at the path is.
TEST(FolderChanges, AFolderMovedAwayAndReplacedIsWatchedAgain) {
    test::TempDir dir;
    fs::create_directory(dir / "cl");
    const auto changes = watchFolder(dir / "cl");
    changes->rewatch();
    ASSERT_TRUE(changes->active());
    fs::rename(dir / "cl", dir / "old");
    // The folder still exists as "old", but the watch belongs to the path: with nothing there,
    // rewatch has to give it up.
    changes->rewatch();
    EXPECT_FALSE(changes->active()) << "no folder at the path";
    fs::create_directory(dir / "cl");
    changes->rewatch();
    ASSERT_TRUE(changes->active());
    dir.write("cl/a.cl", "x");
    EXPECT_TRUE(reported(*changes, "a.cl"));
    // A kernel watch stays with the folder through a rename, so one that had not been dropped
    // would still report this write.
    dir.write("old/b.cl", "x");
    EXPECT_FALSE(reported(*changes, "b.cl")) << "the folder moved away is still watched";
}

} // namespace
} // namespace sibratarvel
