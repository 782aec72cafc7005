#include "settings/journal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

TEST(JournalLine, MarksFailuresAndWarningsAndKeepsOneLine) {
    const struct {
        JournalMark mark;
        const char* outcome;
        const char* line;
    } cases[] = {
        {JournalMark::written, "Fichier LIF écrit : « a.lif ».",
         "12:34:56 Fichier LIF écrit : « a.lif »."},
        {JournalMark::warned, "Fichier LIF écrit ; attention : x.",
         "12:34:56 ATTENTION Fichier LIF écrit ; attention : x."},
        {JournalMark::failed, "Aucun fichier LIF écrit.",
         "12:34:56 ÉCHEC Aucun fichier LIF écrit."},
        // A file name may hold a line break; the journal keeps one line per outcome all the same.
        {JournalMark::failed, "pour « a\nb\r.cl »", "12:34:56 ÉCHEC pour « a b .cl »"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(journalLine("12:34:56", c.mark, c.outcome), c.line);
    }
}

TEST(Journal, AppendsEachLineAtOnceToTheDaysFileInUtf8WithItsMark) {
    test::TempDir dir;
    const Journal journal(dir / "Programme" / "TmpSibra");
    const auto file = journal.file("2016-06-15");
    EXPECT_EQ(file, dir / "Programme" / "TmpSibra" / "Journal-2016-06-15.txt");

    // The folder is made when missing; the line is in the file as soon as append returns.
    EXPECT_TRUE(journal.append("2016-06-15", "12:00:01 Fichier LIF écrit : « Théo.lif »").empty());
    EXPECT_EQ(test::readBytes(file), kBom + "12:00:01 Fichier LIF écrit : « Théo.lif »\r\n");
    EXPECT_TRUE(journal.append("2016-06-15", "12:00:02 ÉCHEC b").empty());
    EXPECT_EQ(test::readBytes(file),
              kBom + "12:00:01 Fichier LIF écrit : « Théo.lif »\r\n12:00:02 ÉCHEC b\r\n");

    // After midnight the lines go to the new day's file.
    EXPECT_TRUE(journal.append("2016-06-16", "00:00:01 c").empty());
    EXPECT_EQ(test::readBytes(journal.file("2016-06-16")), kBom + "00:00:01 c\r\n");
    EXPECT_EQ(test::listFolder(dir / "Programme" / "TmpSibra"),
              "Journal-2016-06-15.txt Journal-2016-06-16.txt");
}

TEST(Journal, KeepsWhatAnEarlierRunWrote) {
    test::TempDir dir;
    dir.write("Journal-2016-06-15.txt", kBom + "09:00:00 a\r\n");
    dir.write("Journal-2016-06-16.txt", "");
    const Journal journal(dir.path());
    EXPECT_TRUE(journal.append("2016-06-15", "10:00:00 b").empty());
    EXPECT_EQ(test::readBytes(journal.file("2016-06-15")), kBom + "09:00:00 a\r\n10:00:00 b\r\n");
    // An empty file is begun as a new one.
    EXPECT_TRUE(journal.append("2016-06-16", "10:00:00 c").empty());
    EXPECT_EQ(test::readBytes(journal.file("2016-06-16")), kBom + "10:00:00 c\r\n");
}

TEST(Journal, SaysWhichFileCouldNotBeWritten) {
    test::TempDir dir;
    // A folder where the day's file should be, and a file where the folder should be.
    std::filesystem::create_directories(dir / "TmpSibra" / "Journal-2016-06-15.txt");
    dir.write("Fichier", "x");
    const struct {
        std::filesystem::path folder;
        std::filesystem::path named;
    } cases[] = {
        {dir / "TmpSibra", dir / "TmpSibra" / "Journal-2016-06-15.txt"},
        {dir / "Fichier" / "TmpSibra", dir / "Fichier" / "TmpSibra" / "Journal-2016-06-15.txt"},
    };
    for (const auto& c : cases) {
        const auto refused = Journal(c.folder).append("2016-06-15", "12:00:00 a");
        const auto text = refused.render(hostPathName);
        EXPECT_EQ(text.rfind("Journal du jour non écrit : « " + c.named.string() + " » (", 0), 0u)
            << text;
    }
    EXPECT_EQ(test::readBytes(dir / "Fichier"), "x");
}

} // namespace
} // namespace sibratarvel
