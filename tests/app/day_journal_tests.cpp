/*
 * Checks DayJournal in a temporary folder with a fixed clock, so the bytes of the day's file can
 * be compared whole. record() and note() put an entry on top of the in-memory list and append a
 * line to the file, which therefore runs the other way, oldest first. A refusal is staged by
 * creating a folder under the file's name and lifted by removing it. A restart is staged by a
 * second DayJournal on the same platform, whose reload() rebuilds the entries from the text lines.
 */
#include "app/day_journal.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

struct DayJournalTest : ::testing::Test {
    DayJournalTest() {
        // Named here but not created: tests that let the journal write first depend on it making
        // the folder, while those that place something there call create_directories themselves.
        platform.settingsFolder = dir / "c/Programme/TmpSibra";
        // Gives messages their drive form: the temporary c/Programme/TmpSibra is reported as
        // C:\Programme\TmpSibra, as the expected texts spell it.
        platform.drives.map("C:", dir / "c");
        // Both clock functions return constants, so file() keeps naming the right file even when a
        // run crosses midnight.
        platform.timeOfDay = [] { return std::string("12:34:56"); };
        platform.today = [] { return std::string("2016-06-15"); };
    }

    fs::path file() const { return platform.settingsFolder / "Journal-2016-06-15.txt"; }

    // Keeps the order of the list, newest first. The mark in front follows the entry's current
    // look, which a later record for the same file can change.
    static std::vector<std::string> shown(const DayJournal& journal) {
        std::vector<std::string> lines;
        for (const auto& entry : journal.entries().entries()) {
            lines.push_back(JournalEntries::shownText(entry));
        }
        return lines;
    }

    TempDir dir;
    Platform platform;
};

TEST_F(DayJournalTest, EachOutcomeGoesToTheFileAndOnTopOfTheEntries) {
    DayJournal journal(platform);
    // The same D:\1S1.cl is written two calls later, which turns this entry's mark into ↻ in the
    // list; its line in the file stays as appended.
    EXPECT_EQ(journal.record("D:\\1S1.cl", JournalMark::failed, "Aucun fichier LIF écrit"),
              std::nullopt);
    EXPECT_EQ(journal.note("Mode automatique en marche", false), std::nullopt);
    // The result stays with the entry in memory: the expected file line holds the text, without
    // the LIF path or the 7.
    EXPECT_EQ(journal.record("D:\\1S1.cl", JournalMark::written, "Fichier LIF écrit",
                             WrittenResult{"D:\\Lif\\100M.lif", 7, {}, {}}),
              std::nullopt);
    EXPECT_EQ(shown(journal),
              (std::vector<std::string>{"✔ 12:34:56 Fichier LIF écrit",
                                        "● 12:34:56 Mode automatique en marche",
                                        "↻ 12:34:56 ÉCHEC Aucun fichier LIF écrit"}));
    EXPECT_EQ(readBytes(file()), "\xEF\xBB\xBF"
                                 "12:34:56 ÉCHEC Aucun fichier LIF écrit\r\n"
                                 "12:34:56 Mode automatique en marche\r\n"
                                 "12:34:56 Fichier LIF écrit\r\n");
}

TEST_F(DayJournalTest, AFileThatCannotTakeTheLineIsSaidAndTheEntryKept) {
    fs::create_directories(file());
    DayJournal journal(platform);
    const auto said = journal.record("D:\\1S1.cl", JournalMark::written, "Fichier LIF écrit");
    ASSERT_TRUE(said);
    // rfind from position 0 can match at the start alone, so 0 means the message begins this way.
    // The reason after the bracket is not compared.
    EXPECT_EQ(said->rfind("Journal du jour non écrit : « "
                          "C:\\Programme\\TmpSibra\\Journal-2016-06-15.txt » (",
                          0),
              0U)
        << *said;
    EXPECT_EQ(journal.entries().entries().size(), 1U);
    EXPECT_TRUE(journal.note("Mode automatique arrêté", true));
}

// After a restart the count still tells the camera files without their LIF
// file only: the event files refused that day stay marked, not counted.
TEST_F(DayJournalTest, AReloadCountsNoRefusedEventFile) {
    {
        DayJournal earlier(platform);
        earlier.record("D:\\Evt\\results.evt", JournalMark::failed,
                       "Conversion evt -> csv refusée : « D:\\Evt\\results.evt » n'est pas un "
                       "fichier d'événements : il ressemble à un fichier de résultats.");
        // This text quotes a second path, the Startlist.csv, after the event file, so a reload
        // meets more than one quoted path in the line.
        earlier.record("D:\\Evt\\copie.evt", JournalMark::failed,
                       "Conversion evt -> csv refusée : « D:\\Evt\\copie.evt » est vide ; le "
                       "Startlist.csv en place, « D:\\Csv\\Startlist.csv », qui compte 3 "
                       "courses, reste tel quel, et les fichiers de sauvegarde aussi.");
        earlier.record("D:\\Cam\\1S2.cl", JournalMark::failed,
                       "Aucun fichier LIF écrit pour « D:\\Cam\\1S2.cl » : illisible.");
    }
    DayJournal again(platform);
    EXPECT_EQ(again.reload(), std::nullopt);
    const auto& entries = again.entries();
    ASSERT_EQ(entries.entries().size(), 3U);
    // Three failures come back, but two of their paths end in .evt, so the count is 1, for 1S2.cl.
    EXPECT_EQ(entries.openFailures(), 1);
    EXPECT_EQ(entries.openFiles(), (std::set<std::string>{"D:\\Cam\\1S2.cl"}));
    EXPECT_EQ(entries.entries()[2].look, JournalEntries::Look::openFailure);
    // Index 2 is the oldest entry. The path given to record() has no field of its own in the
    // file's line; it is found again in the quoted part of the text.
    EXPECT_EQ(entries.entries()[2].fileRead, "D:\\Evt\\results.evt");
}

TEST_F(DayJournalTest, LinesTheFileRefusedAreWrittenFirstOnceItTakesThemAgain) {
    fs::create_directories(file()); // the file cannot be written while a folder has its name
    DayJournal journal(platform);
    const auto first = journal.record("D:\\1S1.cl", JournalMark::failed, "Aucun fichier LIF écrit");
    ASSERT_TRUE(first);
    // The ending counts the lines kept so far, this one included: singular for 1 here, plural for
    // 2 after the note.
    EXPECT_TRUE(first->ends_with(" 1 ligne gardée pour le journal, écrites dès qu'il les prendra."))
        << *first;
    const auto second = journal.note("Mode automatique arrêté", true);
    ASSERT_TRUE(second);
    EXPECT_TRUE(
        second->ends_with(" 2 lignes gardées pour le journal, écrites dès qu'il les prendra."))
        << *second;
    fs::remove(file());
    // One call writes three lines: the two kept, in the order they came, then its own.
    EXPECT_EQ(journal.record("D:\\1S1.cl", JournalMark::written, "Fichier LIF écrit"),
              std::nullopt);
    EXPECT_EQ(readBytes(file()), "\xEF\xBB\xBF"
                                 "12:34:56 ÉCHEC Aucun fichier LIF écrit\r\n"
                                 "12:34:56 ATTENTION Mode automatique arrêté\r\n"
                                 "12:34:56 Fichier LIF écrit\r\n");
}

// With no new line to bring them, the lines kept are written by a flush, as
// the window's timers do: nothing waits for the next conversion.
TEST_F(DayJournalTest, LinesKeptAreWrittenByAFlushOnceTheFileTakesThem) {
    fs::create_directories(file());
    DayJournal journal(platform);
    ASSERT_TRUE(journal.record("D:\\1S1.cl", JournalMark::written, "Fichier LIF écrit"));
    ASSERT_TRUE(journal.note("Mode automatique arrêté", true));
    EXPECT_EQ(journal.waiting(), 2U);
    EXPECT_TRUE(journal.refusal().starts_with("Journal du jour non écrit : ")) << journal.refusal();
    // A refused flush leaves both lines waiting, so a later try loses nothing.
    EXPECT_FALSE(journal.flush()) << "still refused";
    EXPECT_EQ(journal.waiting(), 2U);
    fs::remove(file());
    EXPECT_TRUE(journal.flush());
    EXPECT_EQ(journal.waiting(), 0U);
    EXPECT_EQ(readBytes(file()), "\xEF\xBB\xBF"
                                 "12:34:56 Fichier LIF écrit\r\n"
                                 "12:34:56 ATTENTION Mode automatique arrêté\r\n");
    // False can mean refused or nothing to write; waiting() tells them apart, 2 above and 0 here.
    EXPECT_FALSE(journal.flush()) << "nothing kept";
}

TEST_F(DayJournalTest, AReloadShowsTheDaySoFarWithItsOpenFailuresAndResults) {
    {
        DayJournal earlier(platform);
        earlier.record("D:\\Cam\\1S1.cl", JournalMark::failed,
                       "Aucun fichier LIF écrit pour « "
                       "D:\\Cam\\1S1.cl » : illisible.");
        earlier.record("D:\\Cam\\1S2.cl", JournalMark::failed,
                       "Aucun fichier LIF écrit pour « "
                       "D:\\Cam\\1S2.cl » : illisible.");
        earlier.note("Mode automatique arrêté par l'opérateur.", true);
        // Two paths are quoted: on reload the LIF file becomes the result, and the camera file at
        // the end marks the earlier failure of 1S1.cl as redone.
        earlier.record("D:\\Cam\\1S1.cl", JournalMark::written,
                       "Fichier LIF écrit : « D:\\Lif\\100M SERIE 1.LIF » (depuis « "
                       "D:\\Cam\\1S1.cl »).");
    }
    DayJournal again(platform);
    EXPECT_EQ(again.reload(), std::nullopt);
    const auto& entries = again.entries();
    // Newest first: 0 is 1S1.cl written, 1 the note, 2 the failure of 1S2.cl, 3 that of 1S1.cl.
    ASSERT_EQ(entries.entries().size(), 4U);
    EXPECT_EQ(entries.openFailures(), 1);
    EXPECT_EQ(entries.openFiles(), (std::set<std::string>{"D:\\Cam\\1S2.cl"}));
    EXPECT_EQ(entries.entries()[3].look, JournalEntries::Look::redone);
    EXPECT_TRUE(entries.entries()[1].modeNote);
    EXPECT_EQ(entries.entries()[1].look, JournalEntries::Look::warned);
    // The result file of the earlier run, for its preview; the failures wrote none.
    ASSERT_TRUE(entries.entries()[0].result);
    EXPECT_EQ(entries.entries()[0].result->lifFile, "D:\\Lif\\100M SERIE 1.LIF");
    EXPECT_EQ(entries.entries()[0].result->contentHash, std::nullopt);
    EXPECT_FALSE(entries.entries()[2].result);
}

TEST_F(DayJournalTest, ANewDayOrAnUnreadableFile) {
    DayJournal fresh(platform);
    // A day without a file is an ordinary start: no message and no entries. This has to run before
    // a folder takes the name below.
    EXPECT_EQ(fresh.reload(), std::nullopt);
    EXPECT_TRUE(fresh.entries().entries().empty());

    fs::create_directories(file());
    DayJournal blocked(platform);
    const auto said = blocked.reload();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->rfind("Journal du jour non relu : « "
                          "C:\\Programme\\TmpSibra\\Journal-2016-06-15.txt » (",
                          0),
              0U)
        << *said;
}

// What the journal file held, read back at a start: each line as the
// window shows it, and what a new entry then makes of the file.
struct DamagedJournal {
    // Ends the test's name through the lambda below, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string held;
    std::vector<std::string> shown;
    std::string after; // the file once a new entry is written
};

class DamagedJournalTest : public DayJournalTest,
                           public ::testing::WithParamInterface<DamagedJournal> {};

TEST_P(DamagedJournalTest, IsReadAsItStandsAndANewEntryStartsALine) {
    fs::create_directories(platform.settingsFolder);
    {
        // Binary mode keeps \r\n and the odd bytes as given, and the end of the block closes the
        // stream before the journal reads.
        std::ofstream out(file(), std::ios::binary);
        out << GetParam().held;
    }
    DayJournal journal(platform);
    EXPECT_EQ(journal.reload(), std::nullopt);
    EXPECT_EQ(shown(journal), GetParam().shown);
    // A file ending in \r\n gets the note directly, while a cut one gets \r\n first. No byte order
    // mark is put into a file that already has content.
    EXPECT_EQ(journal.note("Mode automatique en marche", false), std::nullopt);
    EXPECT_EQ(readBytes(file()), GetParam().after);
}

// CutMidLine has a time and NoTime a full success text, yet both get ?: a ✔ needs the two
// together. Binary gives its length, 6, because a plain literal would end at the first \x00 and
// hold nothing; its 00 and 01 are shown as middle dots, FF and FE as the characters of the same
// number.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedJournalTest,
    ::testing::Values(
        DamagedJournal{"Whole",
                       "12:00:00 Fichier LIF écrit\r\n",
                       {"✔ 12:00:00 Fichier LIF écrit"},
                       "12:00:00 Fichier LIF écrit\r\n12:34:56 Mode automatique en marche\r\n"},
        // A run killed, or a disk full, in the middle of a line.
        DamagedJournal{"CutMidLine",
                       "12:00:00 Fichier LIF écrit\r\n12:01:00 Fichier LI",
                       {"? 12:01:00 Fichier LI", "✔ 12:00:00 Fichier LIF écrit"},
                       "12:00:00 Fichier LIF écrit\r\n12:01:00 Fichier LI\r\n"
                       "12:34:56 Mode automatique en marche\r\n"},
        // Bytes that are no journal line: never shown as a success.
        DamagedJournal{"Binary",
                       std::string("\x00\x01\xFF\xFE\r\n", 6),
                       {"? \u00B7\u00B7\u00FF\u00FE"},
                       std::string("\x00\x01\xFF\xFE\r\n", 6) +
                           "12:34:56 Mode automatique en marche\r\n"},
        DamagedJournal{"NoTime",
                       "Fichier LIF écrit\r\n",
                       {"? Fichier LIF écrit"},
                       "Fichier LIF écrit\r\n12:34:56 Mode automatique en marche\r\n"}),
    [](const ::testing::TestParamInfo<DamagedJournal>& row) { return row.param.name; });

} // namespace
} // namespace sibratarvel
