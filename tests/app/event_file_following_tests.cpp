/*
 * Checks the following of an event file on real files in a temporary folder, polled by hand.
 * start() takes the chosen file and stores the choice, look() converts it into Startlist.csv when
 * there is something new and returns the lines to report, and stop() erases the choice. The
 * meeting is passed at each call, so a test changes it between looks to act as the operator.
 */
#include "app/event_file_following.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

// A meeting on D:, the settings folder on C:, the sample event file chosen.
class Following : public ::testing::Test {
  protected:
    Following() {
        for (const char* folder : {"c/TmpSibra", "d/Evt", "d/Csv", "d/Tmp"}) {
            fs::create_directories(dir / folder);
        }
        platform.settingsFolder = dir / "c/TmpSibra";
        platform.drives.map("C:", dir / "c");
        platform.drives.map("D:", dir / "d");
        dir.write("d/Evt/meeting.evt", sample);
        meeting.eventFolder = "D:\\Evt";
        meeting.eventFile = "D:\\Evt\\meeting.evt";
        meeting.startlistFolder = "D:\\Csv";
        meeting.backupFolder = "D:\\Tmp";
    }

    // Looks until the follower says something, as the window's timer would.
    std::vector<EventFileFollowing::Line> lookUntilSaid(EventFileFollowing& following) {
        // A look may come back empty, so this tries up to 200 times with 5 ms between, about a
        // second in all. An empty result means nothing was said by then; callers assert on that
        // before they use lines[0].
        for (int n = 0; n < 200; ++n) {
            auto lines = following.look(meeting);
            if (!lines.empty()) {
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {};
    }

    TempDir dir;
    Platform platform;
    MeetingState meeting;
    // Members are initialized before the constructor body runs, so the body can already write this
    // text as meeting.evt.
    const std::string sample = readBytes(fs::path(SIBRATARVEL_SAMPLES) / "meeting.evt");
    // The second value, 5 ms, is what interval() returns while following is on.
    EventFileFollower::Timing quick{std::chrono::milliseconds(0), std::chrono::milliseconds(5)};
};

TEST_F(Following, NeedsAnEventFileChosen) {
    EventFileFollowing following(platform, quick);
    // A path ending in a separator is a folder with no file chosen.
    meeting.eventFile = "D:\\Evt\\";
    EXPECT_EQ(following.start(meeting), "Suivi impossible : aucun fichier *.evt n'est choisi.");
    EXPECT_FALSE(following.on());
    // E: is not mapped, so this start is refused too, and neither refusal leaves a remembered
    // choice.
    meeting.eventFile = "E:\\Evt\\meeting.evt";
    EXPECT_TRUE(following.start(meeting).has_value());
    EXPECT_FALSE(following.on());
    EXPECT_FALSE(following.remembered());
}

TEST_F(Following, TheChoiceIsKeptUntilStopped) {
    {
        EventFileFollowing following(platform, quick);
        EXPECT_EQ(following.start(meeting), std::nullopt);
        EXPECT_EQ(following.interval(), std::chrono::milliseconds(5));
    }
    // The first object went out of scope without stop(), so its choice is still stored for this
    // one, as after a restart.
    EventFileFollowing next(platform, quick);
    EXPECT_EQ(next.remembered(), "D:\\Evt\\meeting.evt");
    ASSERT_EQ(next.start(meeting), std::nullopt);
    EXPECT_EQ(next.stop(), std::nullopt);
    EXPECT_FALSE(next.interval());
    // A further object shows that stop() cleared the stored choice, not just the state of next.
    EXPECT_FALSE(EventFileFollowing(platform, quick).remembered());
}

TEST_F(Following, AFolderShownWithoutAFileKeepsTheFileFollowed) {
    EventFileFollowing following(platform, quick);
    ASSERT_EQ(following.start(meeting), std::nullopt);
    meeting.eventFile = "D:\\Evt\\";
    const auto lines = lookUntilSaid(following);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].mark, JournalMark::written);
    EXPECT_EQ(following.followed(), "D:\\Evt\\meeting.evt");
    EXPECT_TRUE(fs::exists(dir / "d/Csv/Startlist.csv"));
}

TEST_F(Following, AnotherFileChosenIsFollowedAndKept) {
    dir.write("d/Evt/finals.evt", sample);
    EventFileFollowing following(platform, quick);
    ASSERT_EQ(following.start(meeting), std::nullopt);
    // Uses up what is said of meeting.evt, so the lines read below belong to finals.evt.
    ASSERT_FALSE(lookUntilSaid(following).empty());
    meeting.eventFile = "D:\\Evt\\finals.evt";
    const auto lines = lookUntilSaid(following);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("« finals.evt »"), std::string::npos) << lines[0].text;
    // look() stored the new choice itself; start() was called for meeting.evt.
    EXPECT_EQ(EventFileFollowing(platform, quick).remembered(), "D:\\Evt\\finals.evt");
}

TEST_F(Following, ARefusalIsAFailureOnTheStateLineUntilAGoodSave) {
    EventFileFollowing following(platform, quick);
    ASSERT_EQ(following.start(meeting), std::nullopt);
    ASSERT_FALSE(lookUntilSaid(following).empty());
    const std::string kept = readBytes(dir / "d/Csv/Startlist.csv");
    // An emptied file is refused, not turned into an empty start list: the csv keeps its bytes,
    // and trouble() holds until a save converts.
    dir.write("d/Evt/meeting.evt", "");
    auto lines = lookUntilSaid(following);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].mark, JournalMark::failed);
    EXPECT_EQ(following.trouble(), "Startlist.csv non mis à jour depuis « meeting.evt »");
    EXPECT_EQ(readBytes(dir / "d/Csv/Startlist.csv"), kept);
    dir.write("d/Evt/meeting.evt", sample + "\r\n");
    lines = lookUntilSaid(following);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].mark, JournalMark::written);
    EXPECT_FALSE(following.trouble());
}

// A race taken out of the event file keeps its results: its camera file is
// converted, with a word that the race is no longer in the start list.
TEST_F(Following, ACameraFileOfARaceTakenOutIsSaidSo) {
    EventFileFollowing following(platform, quick);
    ASSERT_EQ(following.start(meeting), std::nullopt);
    ASSERT_FALSE(lookUntilSaid(following).empty());
    EXPECT_FALSE(following.raceNotInStartlist("1S1CAM.cl"));
    // The first heat of the 100 m taken out.
    const auto second = sample.find("1,1,2,");
    ASSERT_NE(second, std::string::npos);
    // Drops everything before the first 1,1,2, so the text now begins with heat 2: 1S1CAM.cl gets
    // a message and 1S2CAM.cl does not.
    dir.write("d/Evt/meeting.evt", sample.substr(second));
    ASSERT_FALSE(lookUntilSaid(following).empty());
    const auto said = following.raceNotInStartlist("1S1CAM.cl");
    ASSERT_TRUE(said.has_value());
    EXPECT_NE(said->find("1S1CAM"), std::string::npos) << *said;
    EXPECT_FALSE(following.raceNotInStartlist("1S2CAM.cl"));
}

} // namespace
} // namespace sibratarvel
