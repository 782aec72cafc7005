/*
 * Checks which file names a FolderEvents gives back after real changes in a temporary folder. Each
 * test calls rewatch before it changes anything, then reads batches through wait. A batch carries
 * names and a complete flag, which is false when the names alone no longer tell what the folder
 * holds. The table of changes runs one test per way a file can change, and the other tests cover
 * the deadline, the stop flag and a folder lost and made again.
 */
#include "files/folder_events.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = FolderEvents::Clock;
using std::chrono::milliseconds;

// Stays zero, so a wait given this flag is never asked to stop.
const volatile std::sig_atomic_t kGoOn = 0;

// Waits at most two seconds for the events that name `name`.
bool reported(FolderEvents& events, const std::string& name) {
    // One deadline for all the rounds: batches that name other files use up the same two seconds
    // instead of starting them afresh.
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < until) {
        const auto batch = events.wait(until, kGoOn);
        // A batch is dropped once it has been searched, so a later call finds only names from
        // later batches.
        if (std::find(batch.names.begin(), batch.names.end(), name) != batch.names.end()) {
            return true;
        }
    }
    return false;
}

struct Change {
    const char* what;
    std::function<void(const test::TempDir&)> make; // changes "cl/a.cl"
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.what;
}

class FolderChanges : public ::testing::TestWithParam<Change> {};

TEST_P(FolderChanges, NameTheFile) {
    test::TempDir dir;
    fs::create_directory(dir / "cl");
    dir.write("cl/a.cl", "old");
    dir.write("elsewhere.cl", "new");
    FolderEvents events(dir / "cl");
    events.rewatch();
    ASSERT_TRUE(events.active());
    GetParam().make(dir);
    EXPECT_TRUE(reported(events, "a.cl"));
}

INSTANTIATE_TEST_SUITE_P(
    FolderEvents, FolderChanges,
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
                   // A null times pointer sets both times to now and leaves the bytes alone.
                   // ASSERT_EQ returns from this lambda only, so after a failure the test body
                   // still goes on.
                   ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "cl" / "a.cl").c_str(), nullptr, 0), 0);
               }}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(FolderEvents, AWaitWithoutEventsEndsAtItsTimeOrAtTheStopRequest) {
    test::TempDir dir;
    FolderEvents events(dir.path());
    events.rewatch();
    const auto start = Clock::now();
    const auto batch = events.wait(start + milliseconds(150), kGoOn);
    EXPECT_GE(Clock::now() - start, milliseconds(150));
    EXPECT_TRUE(batch.names.empty());
    EXPECT_TRUE(batch.complete);
    const volatile std::sig_atomic_t stop = 1;
    const auto stopped = Clock::now();
    // The batch is of no interest here, only how soon the call returns with its stop flag already
    // set.
    events.wait(stopped + std::chrono::seconds(10), stop);
    EXPECT_LT(Clock::now() - stopped, milliseconds(100));
}

// A folder removed, or moved away and replaced, is watched again by the next
// rewatch, and meanwhile the events say a full listing is needed.
TEST(FolderEvents, AFolderTakenAwayAndPutBackIsWatchedAgain) {
    for (const bool moved : {false, true}) {
        test::TempDir dir;
        fs::create_directory(dir / "cl");
        FolderEvents events(dir / "cl");
        events.rewatch();
        // The two losses differ: a removed folder is gone, while a renamed one lives on as "old"
        // and could still send events that no longer concern the path.
        if (moved) {
            fs::rename(dir / "cl", dir / "old");
        } else {
            fs::remove(dir / "cl");
        }
        // A single wait, with no loop and no rewatch before it: the first batch returned must
        // already carry the loss.
        const auto batch = events.wait(Clock::now() + std::chrono::seconds(2), kGoOn);
        EXPECT_FALSE(batch.complete) << moved;
        EXPECT_FALSE(events.active()) << moved;
        events.rewatch();
        // A rewatch that finds no folder leaves the object inactive but usable, so the next one
        // can succeed once the folder is back.
        EXPECT_FALSE(events.active()) << "no folder at the path";
        fs::create_directory(dir / "cl");
        events.rewatch();
        ASSERT_TRUE(events.active()) << moved;
        dir.write("cl/a.cl", "x");
        EXPECT_TRUE(reported(events, "a.cl")) << moved;
    }
}

} // namespace
} // namespace sibratarvel
