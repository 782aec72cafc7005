// The situations a camera folder goes through during a meeting, passed
// through the watch engine that the window's automatic mode and `watch`
// share, with the conversions each must give. Passes are one second apart on
// the engine's clock; the folder's own changes are used where the system
// tells them (Linux), a listing elsewhere, and both must give the same.
#include "scan/camera_watch.h"
#include "support/temp_dir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = CameraWatch::Clock;
using Waking = CameraWatch::Waking;

class Meeting {
  public:
    explicit Meeting(Waking waking, Converted result = Converted::written)
        : result_(result),
          watch_(dir / "cl", {std::chrono::seconds(1), std::chrono::seconds(1)},
                 {[this](const fs::path& file, const std::string& name, bool) {
                      EXPECT_EQ(file, dir / "cl" / name);
                      ++converted[name];
                      return result_;
                  },
                  [this](const std::string& name) { skipped.push_back(name); },
                  [this](FolderState state) { folder.push_back(state); },
                  [this](const std::string& name) { convertedOpen.push_back(name); },
                  [this](FolderState state) { stillOut.push_back(state); },
                  [this](const fs::path& file) { return writer ? *writer : writerOf(file); },
                  [this](const std::string& name, const std::string&) {
                      unconvertible.push_back(name);
                  }},
                 waking) {
        fs::create_directory(dir / "cl");
    }

    // One pass, one second after the one before.
    void pass() { watch_.pass(Clock::time_point(std::chrono::seconds(passes_++))); }
    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            pass();
        }
    }
    void write(const std::string& name, const std::string& bytes = "listing") const {
        dir.write("cl/" + name, bytes);
    }
    CameraWatch& watch() { return watch_; }

    test::TempDir dir;
    std::map<std::string, int> converted;
    std::vector<std::string> skipped;
    std::vector<std::string> unconvertible;
    std::vector<FolderState> folder;
    std::vector<std::string> convertedOpen;
    std::vector<FolderState> stillOut;
    std::optional<Writer> writer; // what the open-writer check answers; the system's own unless set

  private:
    Converted result_;
    long passes_ = 0;
    CameraWatch watch_;
};

using Conversions = std::map<std::string, int>;

struct Situation {
    const char* what;
    std::function<void(Meeting&)> play;
    Conversions expected;
};

void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.what;
}

class Situations : public ::testing::TestWithParam<std::tuple<Situation, Waking>> {};

TEST_P(Situations, GiveTheirConversions) {
    const auto& [situation, waking] = GetParam();
    Meeting meeting(waking);
    situation.play(meeting);
    EXPECT_EQ(meeting.converted, situation.expected);
}

const Situation kSituations[] = {
    {"new_file_once_settled",
     [](Meeting& m) {
         m.pass();
         m.write("a.cl");
         m.pass();
         EXPECT_TRUE(m.converted.empty()) << "converted before it settled";
         m.passes(3);
     },
     {{"a.cl", 1}}},
    {"files_already_there_in_name_order",
     [](Meeting& m) {
         m.write("b.cl");
         m.write("A.cl");
         m.passes(3);
         EXPECT_EQ(m.watch().handedOver(), (std::vector<std::string>{"A.cl", "b.cl"}));
     },
     {{"A.cl", 1}, {"b.cl", 1}}},
    {"rewritten_converted_again",
     [](Meeting& m) {
         m.write("a.cl");
         m.passes(3);
         m.write("a.cl", "listing, rewritten");
         m.passes(3);
     },
     {{"a.cl", 2}}},
    {"touched_converted_again",
     [](Meeting& m) {
         m.write("a.cl");
         m.passes(3);
         fs::last_write_time(m.dir / "cl" / "a.cl",
                             fs::last_write_time(m.dir / "cl" / "a.cl") + std::chrono::hours(1));
         m.passes(3);
     },
     {{"a.cl", 2}}},
    {"renamed_in",
     [](Meeting& m) {
         m.pass();
         m.dir.write("away.cl", "listing");
         fs::rename(m.dir / "away.cl", m.dir / "cl" / "a.cl");
         m.passes(3);
     },
     {{"a.cl", 1}}},
    {"vanished_before_it_settled",
     [](Meeting& m) {
         m.pass();
         m.write("a.cl");
         m.pass();
         fs::remove(m.dir / "cl" / "a.cl");
         m.passes(3);
     },
     {}},
    {"vanished_after_its_conversion_leaves_the_others_alone",
     [](Meeting& m) {
         m.write("a.cl");
         m.write("b.cl");
         m.passes(3);
         fs::remove(m.dir / "cl" / "a.cl");
         m.passes(3);
         EXPECT_EQ(m.watch().handedOver(), (std::vector<std::string>{"b.cl"}));
     },
     {{"a.cl", 1}, {"b.cl", 1}}},
    {"not_a_camera_file",
     [](Meeting& m) {
         m.write("notes.txt");
         m.write(".hidden.cl");
         m.passes(3);
     },
     {}},
    {"folder_replaced_by_another",
     [](Meeting& m) {
         m.write("a.cl");
         m.passes(3);
         fs::rename(m.dir / "cl", m.dir / "old");
         fs::create_directory(m.dir / "cl");
         m.write("b.cl");
         m.passes(3);
         EXPECT_EQ(m.folder, std::vector<FolderState>{FolderState::replaced});
     },
     {{"a.cl", 1}, {"b.cl", 1}}},
    {"folder_gone_then_back",
     [](Meeting& m) {
         m.write("a.cl");
         m.passes(3);
         fs::rename(m.dir / "cl", m.dir / "away");
         m.passes(3);
         fs::rename(m.dir / "away", m.dir / "cl");
         m.write("b.cl");
         m.passes(3);
         EXPECT_EQ(m.folder,
                   (std::vector<FolderState>{FolderState::missing, FolderState::readable}));
     },
     {{"a.cl", 1}, {"b.cl", 1}}},
#ifndef _WIN32
    {"names_windows_cannot_hold_or_hidden_said_once",
     [](Meeting& m) {
         m.write("a.cl");
         m.write(".b.cl");
         m.write("c:d.cl");
         m.write("e\\f.cl");
         m.passes(4);
         EXPECT_EQ(m.unconvertible, (std::vector<std::string>{".b.cl", "c:d.cl", "e\\f.cl"}));
     },
     {{"a.cl", 1}}},
    {"pipe_never_read_said_once",
     [](Meeting& m) {
         ASSERT_EQ(::mkfifo((m.dir / "cl" / "p.cl").c_str(), 0600), 0);
         m.passes(4);
         EXPECT_EQ(m.skipped, std::vector<std::string>{"p.cl"});
     },
     {}},
    // A camera that writes its listing in pieces, pausing longer than the
    // settle time, the file open all along: converted once, when closed.
    {"written_in_chunks_still_open_converted_once_closed",
     [](Meeting& m) {
         m.pass();
         const int fd =
             ::open((m.dir / "cl" / "a.cl").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
         ASSERT_GE(fd, 0);
         for (int chunk = 0; chunk < 3; ++chunk) {
             ASSERT_EQ(::write(fd, "part\r\n", 6), 6);
             m.passes(3);
         }
         // The file's own writer is known from the folder's changes, or,
         // with a listing alone, because the system refuses a read lease.
         EXPECT_TRUE(m.converted.empty()) << "converted while its writer still held it";
         ::close(fd);
         m.passes(3);
     },
     {{"a.cl", 1}}},
    // A writer that holds the file and stays silent past the limit (a camera
    // program stuck mid-file): the results reach TARVEL all the same, said once.
    {"held_open_and_silent_past_the_limit_converted_and_said",
     [](Meeting& m) {
         m.pass();
         const int fd =
             ::open((m.dir / "cl" / "a.cl").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "part\r\n", 6), 6);
         m.passes(50);
         EXPECT_TRUE(m.converted.empty());
         m.passes(20);
         EXPECT_EQ(m.convertedOpen, std::vector<std::string>{"a.cl"});
         EXPECT_FALSE(m.watch().pending()) << "a stuck writer keeps every pass busy";
         ::close(fd);
     },
     {{"a.cl", 1}}},
#endif
};

INSTANTIATE_TEST_SUITE_P(CameraWatch, Situations,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::Values(Waking::changes, Waking::listing)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).what) +
                                    (std::get<1>(row.param) == Waking::changes ? "_changes"
                                                                               : "_listing");
                         });

// A camera file removed after its failure leaves the count of failures.
TEST(CameraWatch, ARemovedFileLeavesTheFailedCount) {
    for (const auto waking : {Waking::changes, Waking::listing}) {
        Meeting meeting(waking, Converted::refused);
        meeting.write("a.cl");
        meeting.write("b.cl");
        meeting.passes(3);
        EXPECT_EQ(meeting.watch().counts().failed, 2u);
        fs::remove(meeting.dir / "cl" / "a.cl");
        meeting.passes(2);
        EXPECT_EQ(meeting.watch().counts().failed, 1u);
    }
}

// A camera folder missing from the start is said once, then once an hour
// while it lasts, and its files are converted as soon as it appears.
TEST(CameraWatch, AFolderMissingFromTheStartIsWaitedFor) {
    Meeting meeting(Waking::changes);
    fs::remove(meeting.dir / "cl");
    meeting.passes(2 * 3600 + 10);
    EXPECT_EQ(meeting.folder, std::vector<FolderState>{FolderState::missing});
    EXPECT_EQ(meeting.stillOut,
              (std::vector<FolderState>{FolderState::missing, FolderState::missing}));
    fs::create_directory(meeting.dir / "cl");
    meeting.write("a.cl");
    meeting.passes(3);
    EXPECT_EQ(meeting.folder,
              (std::vector<FolderState>{FolderState::missing, FolderState::readable}));
    EXPECT_EQ(meeting.converted, (Conversions{{"a.cl", 1}}));
    EXPECT_TRUE(meeting.watch().usesChanges()) << "the folder that appeared is watched";
}

// A failure that may heal is tried at every pass until it succeeds, then
// counts as written; a refusal waits for the file to change.
TEST(CameraWatch, RetriesWhatMayHealAndCountsTheFinalOutcome) {
    for (const auto& [result, attempts] :
         {std::pair{Converted::mayHeal, 4}, std::pair{Converted::refused, 1}}) {
        Meeting meeting(Waking::changes, result);
        meeting.write("a.cl");
        meeting.passes(5);
        EXPECT_EQ(meeting.converted["a.cl"], attempts);
        EXPECT_EQ(meeting.watch().counts().failed, 1u);
        EXPECT_EQ(meeting.watch().counts().written, 0u);
        EXPECT_TRUE(meeting.watch().stillSettling().empty()) << "a failure is no file in writing";
    }
}

#ifdef __linux__
// How a file comes into the camera folder, as the folder's events tell it.
struct Arrival {
    const char* what;
    std::function<void(Meeting&)> play;
    Conversions expected;
};

void PrintTo(const Arrival& a, std::ostream* os) {
    *os << a.what;
}

// Distinct events on two names outside the pattern until the kernel's queue
// overflows: every event after these is lost.
void overflowTheQueue(const test::TempDir& dir) {
    int limit = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    dir.write("cl/x1", "");
    dir.write("cl/x2", "");
    for (int i = 0; i <= limit; ++i) {
        fs::permissions(dir / (i % 2 == 0 ? "cl/x1" : "cl/x2"),
                        i % 4 < 2 ? fs::perms::owner_all : fs::perms::owner_read);
    }
}

const Arrival kArrivals[] = {
    {"created_and_closed", [](Meeting& m) { m.write("a.cl"); }, {{"a.cl", 1}}},
    {"hard_link",
     [](Meeting& m) {
         m.dir.write("elsewhere", "listing");
         fs::create_hard_link(m.dir / "elsewhere", m.dir / "cl" / "a.cl");
     },
     {{"a.cl", 1}}},
    {"renamed_in",
     [](Meeting& m) {
         m.dir.write("away.cl", "listing");
         fs::rename(m.dir / "away.cl", m.dir / "cl" / "a.cl");
     },
     {{"a.cl", 1}}},
    // Its creation is seen; its write and close are lost with the queue.
    {"write_lost_to_an_overflow",
     [](Meeting& m) {
         std::ofstream file(m.dir / "cl" / "a.cl");
         overflowTheQueue(m.dir);
         file << "listing";
     },
     {{"a.cl", 1}}},
    {"subfolder",
     [](Meeting& m) {
         fs::create_directory(m.dir / "cl" / "archives");
         fs::create_directory(m.dir / "cl" / "old.cl");
         m.dir.write("cl/archives/b.cl", "listing");
     },
     {}},
    {"symlink",
     [](Meeting& m) {
         m.dir.write("elsewhere.cl", "listing");
         fs::create_symlink(m.dir / "elsewhere.cl", m.dir / "cl" / "a.cl");
         fs::create_directory_symlink(m.dir.path(), m.dir / "cl" / "up");
         fs::create_symlink(m.dir / "nowhere", m.dir / "cl" / "dangling.cl");
     },
     {{"a.cl", 1}}},
};

class Arrivals : public ::testing::TestWithParam<std::tuple<Arrival, Writer>> {};

// Each arrival under each answer of the open-writer check: converted within
// two settle times, without a warning, unless a writer really holds the file;
// then once it lets go. Afterwards nothing waits: idle passes read nothing.
TEST_P(Arrivals, ConvertedOnceSettledAndNothingWaitsAfterwards) {
    const auto& [arrival, answer] = GetParam();
    Meeting meeting(Waking::changes);
    meeting.writer = answer;
    meeting.pass();
    ASSERT_TRUE(meeting.watch().usesChanges());
    arrival.play(meeting);
    meeting.passes(2); // two settle times
    if (answer == Writer::holds && !arrival.expected.empty()) {
        EXPECT_TRUE(meeting.converted.empty()) << "converted while a writer held it";
        meeting.passes(3);
        EXPECT_TRUE(meeting.converted.empty()) << "converted while a writer held it";
        meeting.writer = Writer::none; // the writer closes it
        meeting.passes(2);
    }
    EXPECT_EQ(meeting.converted, arrival.expected);
    EXPECT_TRUE(meeting.convertedOpen.empty());
    EXPECT_FALSE(meeting.watch().pending()) << "something still waits after the arrival";
    meeting.passes(40); // past a safety listing
    EXPECT_EQ(meeting.converted, arrival.expected) << "converted again";
    EXPECT_FALSE(meeting.watch().pending());
}

INSTANTIATE_TEST_SUITE_P(CameraWatch, Arrivals,
                         ::testing::Combine(::testing::ValuesIn(kArrivals),
                                            ::testing::Values(Writer::none, Writer::holds,
                                                              Writer::unknown)),
                         [](const auto& row) {
                             const Writer answer = std::get<1>(row.param);
                             return std::string(std::get<0>(row.param).what) +
                                    (answer == Writer::none    ? "_not_held"
                                     : answer == Writer::holds ? "_held"
                                                               : "_cannot_say");
                         });

// The subfolder and the folder named like a camera file are said once.
TEST(CameraWatch, ASubfolderNamedLikeACameraFileIsSaidOnce) {
    Meeting meeting(Waking::changes);
    meeting.pass();
    fs::create_directory(meeting.dir / "cl" / "old.cl");
    meeting.passes(40);
    EXPECT_EQ(meeting.skipped, std::vector<std::string>{"old.cl"});
}
#endif

} // namespace
} // namespace sibratarvel
