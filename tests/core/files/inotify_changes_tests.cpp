// Linux only: what the kernel's file events tell beyond a change of name.
#include "files/inotify_changes.h"
#include "support/folder_changes_probe.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = FolderChanges::Clock;
using Kind = FolderChanges::Change::Kind;
using test::reported;

// The folder removed or moved away says at once that a full listing is
// needed, before any rewatch; a folder made again at the path is watched by
// the next rewatch.
TEST(InotifyChanges, AFolderTakenAwayIsToldAtOnceAndOneMadeAgainWatched) {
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
        const volatile std::sig_atomic_t goOn = 0;
        const auto batch = events.wait(Clock::now() + std::chrono::seconds(2), goOn);
        EXPECT_FALSE(batch.complete) << moved;
        EXPECT_FALSE(events.active()) << moved;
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
