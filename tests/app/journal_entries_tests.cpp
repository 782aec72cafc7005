/*
 * Checks the journal of conversions: the order and sign of its lines, and how a later line changes
 * the look of an earlier one. Lines are added oldest first and read back newest first, so an index
 * in entries() counts from the latest line. The file path given with a line ties a failure to the
 * later success that closes it, while openFailures, openFiles and redoneLines sum up where the
 * files stand.
 */
#include "app/journal_entries.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

using Look = JournalEntries::Look;

TEST(JournalEntries, NewestFirstWithTheirSigns) {
    JournalEntries journal;
    journal.add("10:00:00 a", JournalMark::written, "D:\\A.cl");
    journal.add("10:00:01 b", JournalMark::warned, "D:\\B.cl");
    journal.addNote("10:00:02 mode", true);
    journal.add("10:00:03 c", JournalMark::failed, "D:\\C.cl");
    std::vector<std::string> shown;
    for (const auto& entry : journal.entries()) {
        shown.push_back(JournalEntries::shownText(entry));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"\u2716 10:00:03 c", "\u25CF 10:00:02 mode",
                                               "\u26A0 10:00:01 b", "\u2714 10:00:00 a"}));
    // The failed line counts; the written one, the warned one and the note do not.
    EXPECT_EQ(journal.openFailures(), 1);
    EXPECT_EQ(journal.entries()[1].look, Look::warned); // a notable note stands out
}

TEST(JournalEntries, AFileThatFailedTwiceIsOneFailureOpen) {
    JournalEntries journal;
    journal.add("10:00:00 c", JournalMark::failed, "D:\\C.cl");
    journal.add("10:00:01 c", JournalMark::failed, "D:\\C.cl");
    journal.add("10:00:02 b", JournalMark::failed, "D:\\B.cl");
    // Failures are counted by file, not by line: three failed lines name two files.
    EXPECT_EQ(journal.openFailures(), 2);
    EXPECT_EQ(journal.openFiles(), (std::set<std::string>{"D:\\B.cl", "D:\\C.cl"}));
    EXPECT_EQ(journal.redoneLines(), 0U);
    journal.add("10:00:03 c", JournalMark::written, "D:\\C.cl");
    // One success closes both earlier failures of C.cl, and B.cl stays open.
    EXPECT_EQ(journal.redoneLines(), 2U);
    EXPECT_EQ(journal.openFiles(), (std::set<std::string>{"D:\\B.cl"}));
    // Newest first, index 0 is the success and 1 the failure of B.cl, so 2 and 3 are the two
    // failures of C.cl.
    EXPECT_EQ(journal.entries()[2].look, Look::redone);
    EXPECT_EQ(journal.entries()[3].look, Look::redone);
    journal.add("10:00:04 c", JournalMark::written, "D:\\C.cl");
    EXPECT_EQ(journal.redoneLines(), 2U);
}

TEST(JournalEntries, AFailureStaysOpenUntilItsFileConverts) {
    struct Case {
        JournalMark next;
        const char* file;
        Look earlier;
    };
    // A conversion with a warning closes the failure as a plain one does; a new failure of the
    // same file or the success of another file leaves it open.
    for (const Case& c : {Case{JournalMark::written, "D:\\C.cl", Look::redone},
                          Case{JournalMark::warned, "D:\\C.cl", Look::redone},
                          Case{JournalMark::failed, "D:\\C.cl", Look::openFailure},
                          Case{JournalMark::written, "D:\\Other.cl", Look::openFailure}}) {
        JournalEntries journal;
        journal.add("10:00:00 c", JournalMark::failed, "D:\\C.cl");
        journal.add("10:00:01 c", c.next, c.file);
        // back() is the oldest line, here the first failure, whose look the second line may have
        // changed.
        EXPECT_EQ(journal.entries().back().look, c.earlier) << c.file;
        EXPECT_EQ(JournalEntries::shownText(journal.entries().back())
                      .rfind(c.earlier == Look::redone ? "\u21BB" : "\u2716", 0),
                  0U);
    }
    // A note of the automatic mode closes nothing.
    JournalEntries journal;
    journal.add("10:00:00 c", JournalMark::failed, "D:\\C.cl");
    journal.addNote("10:00:01 mode", false);
    EXPECT_EQ(journal.openFailures(), 1);
}

// The count tells the operator how many camera files still have no LIF file:
// an event file clicked by mistake and refused is marked, never counted.
TEST(JournalEntries, ARefusedEventFileIsMarkedButNoOpenFailure) {
    JournalEntries journal;
    journal.add("10:00:00 refused", JournalMark::failed, "D:\\Meeting\\results.evt");
    journal.add("10:00:01 empty", JournalMark::failed, "D:\\Meeting\\empty.EVT");
    journal.add("10:00:02 no file chosen", JournalMark::failed, "");
    // Neither the case of the extension nor an empty path makes a failure count, yet the lines
    // keep the look and the cross of a failure.
    EXPECT_EQ(journal.openFailures(), 0);
    EXPECT_TRUE(journal.openFiles().empty());
    EXPECT_EQ(journal.entries()[0].look, Look::openFailure);
    EXPECT_EQ(JournalEntries::shownText(journal.entries()[1]).rfind("\u2716", 0), 0U);

    journal.add("10:00:03 camera", JournalMark::failed, "D:\\Camera\\1S1CAM.CL");
    journal.add("10:00:04 refused", JournalMark::failed, "D:\\Meeting\\results.evt");
    EXPECT_EQ(journal.openFailures(), 1);
    EXPECT_EQ(journal.openFiles(), (std::set<std::string>{"D:\\Camera\\1S1CAM.CL"}));

    // The event file exported at last: its failures are got over, as a camera file's are.
    journal.add("10:00:05 exported", JournalMark::written, "D:\\Meeting\\results.evt");
    // Six lines are in the journal now: index 1 is the second refusal and back() the first, with
    // the camera file's failure between them.
    EXPECT_EQ(journal.entries()[1].look, Look::redone);
    EXPECT_EQ(journal.entries().back().look, Look::redone);
    EXPECT_EQ(journal.openFailures(), 1);
}

} // namespace
} // namespace sibratarvel
