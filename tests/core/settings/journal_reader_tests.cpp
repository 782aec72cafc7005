/*
 * Checks that a journal line can be turned back into a record of its mark, a mode flag, the file
 * read and the file written. The first test hands literal lines to parseJournalLine; the second
 * writes through journalLine and Journal::append in a temporary folder, then reads back with
 * readJournalFile. Writer and reader share no structured format: the record is recovered from the
 * French wording and the « » quotes, so a change of wording on one side has to be matched on the
 * other.
 */
#include "settings/journal_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(JournalReader, TellsTheMarkTheFileReadAndTheFileWrittenOfEachKindOfLine) {
    const struct {
        const char* line;
        // Taken from the word after the time: ATTENTION gives warned, ÉCHEC gives failed. A line
        // with neither, even an empty one, counts as written.
        JournalMark mark;
        // Set for a line about the automatic mode. The path such a line quotes is neither input
        // nor output, so at 12:00:07 meeting.evt is named yet both file fields stay empty.
        bool modeNote;
        // The path quoted after "depuis", or after "pour" when no LIF file came out, as at
        // 12:00:04. A quote that is never closed gives no path at all.
        const char* fileRead;
        // Empty on a failure even when the line names the target: at 12:00:06 Startlist.csv is
        // quoted first, but it was not written. At 12:00:05 the backup folder quoted last must not
        // be mistaken for it.
        const char* fileWritten;
    } cases[] = {
        {"12:00:01 Fichier LIF écrit : « D:\\Lif\\100M A.lif » (depuis « D:\\Cl\\1S1CAM.cl »).",
         JournalMark::written, false, "D:\\Cl\\1S1CAM.cl", "D:\\Lif\\100M A.lif"},
        {"12:00:02 ATTENTION Fichier LIF écrit : « D:\\Lif\\B.lif » (depuis « D:\\Cl\\9S9.cl ») ; "
         "attention : pas de fichier de sauvegarde « C:\\S\\Temp9S9 » : les noms…",
         JournalMark::warned, false, "D:\\Cl\\9S9.cl", "D:\\Lif\\B.lif"},
        {"12:00:03 Fichier LIF déjà à jour, laissé tel quel : « D:\\Lif\\B.lif » (depuis « "
         "D:\\Cl\\1S2CAM.cl »).",
         JournalMark::written, false, "D:\\Cl\\1S2CAM.cl", "D:\\Lif\\B.lif"},
        {"12:00:04 ÉCHEC Aucun fichier LIF écrit pour « D:\\Cl\\1S1TRE.cl » : colonnes « Rang ».",
         JournalMark::failed, false, "D:\\Cl\\1S1TRE.cl", ""},
        {"12:00:05 Startlist.csv écrit : « D:\\Csv\\Startlist.csv » (28 lignes, depuis « "
         "D:\\Evt\\meeting.evt ») ; 7 fichiers de sauvegarde écrits dans « C:\\S »",
         JournalMark::written, false, "D:\\Evt\\meeting.evt", "D:\\Csv\\Startlist.csv"},
        {"12:00:06 ÉCHEC Startlist.csv NON écrit : « D:\\Csv\\Startlist.csv » (disque plein, "
         "depuis "
         "« D:\\Evt\\meeting.evt »)",
         JournalMark::failed, false, "D:\\Evt\\meeting.evt", ""},
        {"12:00:07 ATTENTION Mode automatique arrêté : fichier d'événements choisi (« "
         "D:\\Evt\\meeting.evt »)",
         JournalMark::warned, true, "", ""},
        // A line cut by hand keeps what it can tell.
        {"12:00:08 ÉCHEC Aucun fichier LIF écrit pour « D:\\Cl\\x", JournalMark::failed, false, "",
         ""},
        {"", JournalMark::written, false, "", ""},
    };
    for (const auto& c : cases) {
        const auto record = parseJournalLine(c.line);
        EXPECT_EQ(record.line, c.line);
        EXPECT_EQ(record.mark, c.mark) << c.line;
        EXPECT_EQ(record.modeNote, c.modeNote) << c.line;
        EXPECT_EQ(record.fileRead, c.fileRead) << c.line;
        EXPECT_EQ(record.fileWritten, c.fileWritten) << c.line;
    }
}

TEST(JournalReader, ReadsBackWhatTheJournalWroteAndNothingWhenThereIsNoFile) {
    test::TempDir dir;
    const Journal journal(dir / "TmpSibra");
    std::string reason;
    const auto none = readJournalFile(journal.file("2016-06-15"), reason);
    // A day without a journal is a success holding no records, kept apart from nullopt, which
    // means the file could not be read.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    // The accented letter in the path checks that UTF-8 text survives the trip through the file.
    const std::string first = journalLine("12:00:01", JournalMark::failed,
                                          "Aucun fichier LIF écrit pour « D:\\Cl\\é.cl » : x.");
    const std::string second = journalLine("12:00:02", JournalMark::written, "Mode automatique x");
    ASSERT_TRUE(journal.append("2016-06-15", first).empty());
    ASSERT_TRUE(journal.append("2016-06-15", second).empty());
    const auto records = readJournalFile(journal.file("2016-06-15"), reason);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2U);
    // Equality here also shows that the byte order mark at the head of the file and the line ends
    // are stripped before parsing.
    EXPECT_EQ((*records)[0].line, first);
    EXPECT_EQ((*records)[0].fileRead, "D:\\Cl\\é.cl");
    EXPECT_EQ((*records)[1].line, second);
    EXPECT_TRUE((*records)[1].modeNote);

    // A folder where the file should be cannot be read: said, not taken for an empty day.
    std::filesystem::create_directories(journal.file("2016-06-16"));
    EXPECT_FALSE(readJournalFile(journal.file("2016-06-16"), reason).has_value());
    EXPECT_FALSE(reason.empty());
}

} // namespace
} // namespace sibratarvel
