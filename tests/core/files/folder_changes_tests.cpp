#include "files/inotify_changes.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = FolderChanges::Clock;
using std::chrono::milliseconds;

const volatile std::sig_atomic_t kGoOn = 0;

using Kind = FolderChanges::Change::Kind;

// Waits at most two seconds for a change that names `name`, of one of `kinds`.
bool reported(FolderChanges& events, const std::string& name,
              std::initializer_list<Kind> kinds = {Kind::changed, Kind::closed}) {
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < until) {
        const auto batch = events.wait(until, kGoOn);
        for (const auto& change : batch.changes) {
            if (change.name == name &&
                std::find(kinds.begin(), kinds.end(), change.kind) != kinds.end()) {
                return true;
            }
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

class ChangesOfAFile : public ::testing::TestWithParam<Change> {};

TEST_P(ChangesOfAFile, NameTheFile) {
    test::TempDir dir;
    fs::create_directory(dir / "cl");
    dir.write("cl/a.cl", "old");
    dir.write("elsewhere.cl", "new");
    InotifyChanges events(dir / "cl");
    events.rewatch();
    ASSERT_TRUE(events.active());
    GetParam().make(dir);
    EXPECT_TRUE(reported(events, "a.cl"));
}

INSTANTIATE_TEST_SUITE_P(
    InotifyChanges, ChangesOfAFile,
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
                   ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "cl" / "a.cl").c_str(), nullptr, 0), 0);
               }}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(InotifyChanges, AWaitWithoutEventsEndsAtItsTimeOrAtTheStopRequest) {
    test::TempDir dir;
    InotifyChanges events(dir.path());
    events.rewatch();
    const auto start = Clock::now();
    const auto batch = events.wait(start + milliseconds(150), kGoOn);
    EXPECT_GE(Clock::now() - start, milliseconds(150));
    EXPECT_TRUE(batch.changes.empty());
    EXPECT_TRUE(batch.complete);
    const volatile std::sig_atomic_t stop = 1;
    const auto stopped = Clock::now();
    events.wait(stopped + std::chrono::seconds(10), stop);
    EXPECT_LT(Clock::now() - stopped, milliseconds(100));
}

// A folder removed, or moved away and replaced, is watched again by the next
// rewatch, and meanwhile the events say a full listing is needed.
TEST(InotifyChanges, AFolderTakenAwayAndPutBackIsWatchedAgain) {
    for (const bool moved : {false, true}) {
        test::TempDir dir;
        fs::create_directory(dir / "cl");
        InotifyChanges events(dir / "cl");
        events.rewatch();
        if (moved) {
            fs::rename(dir / "cl", dir / "old");
        } else {
            fs::remove(dir / "cl");
        }
        const auto batch = events.wait(Clock::now() + std::chrono::seconds(2), kGoOn);
        EXPECT_FALSE(batch.complete) << moved;
        EXPECT_FALSE(events.active()) << moved;
        events.rewatch();
        EXPECT_FALSE(events.active()) << "no folder at the path";
        fs::create_directory(dir / "cl");
        events.rewatch();
        ASSERT_TRUE(events.active()) << moved;
        dir.write("cl/a.cl", "x");
        EXPECT_TRUE(reported(events, "a.cl")) << moved;
    }
}

// A writer that pauses is still writing: only its close says the file is done.
TEST(InotifyChanges, AWriterStillHoldingTheFileIsToldApartFromOneThatClosedIt) {
    test::TempDir dir;
    fs::create_directory(dir / "cl");
    InotifyChanges events(dir / "cl");
    events.rewatch();
    ASSERT_TRUE(events.tellsWriters());
    const int fd = ::open((dir / "cl" / "a.cl").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "SIBRA\r\n", 7), 7);
    EXPECT_TRUE(reported(events, "a.cl", {Kind::writing}));
    EXPECT_FALSE(reported(events, "a.cl", {Kind::closed})) << "closed while still open";
    ::close(fd);
    EXPECT_TRUE(reported(events, "a.cl", {Kind::closed}));
}

} // namespace
} // namespace sibratarvel
