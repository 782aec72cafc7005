#pragma once

#include "app/written_result.h"
#include "settings/journal.h"

#include <deque>
#include <optional>
#include <set>
#include <string>

namespace sibratarvel {

// The journal's lines as every view lists them, the newest first: each one's
// sign, and whether it is a failure still open (its file has not been read
// with success since) or one its file has since got over. The failures
// counted are the camera files still without their LIF file: a file that
// failed twice is one, and an event file refused or not exported is marked
// but not counted.
class JournalEntries {
  public:
    enum class Look {
        written,     // ✔
        warned,      // ⚠ a warning to read
        openFailure, // ✖ stands out until its file converts
        redone,      // ↻ a failure the file has since got over
        unread,      // ? a line of the journal file that is no journal line
    };

    struct Entry {
        std::string line;     // the journal line, as in the file
        std::string fileRead; // Windows form; empty for a note of the automatic mode
        Look look = Look::written;
        std::optional<WrittenResult> result; // the result file it wrote, for its preview
        bool modeNote = false; // about the automatic mode (its own sign), not about a file
    };

    // The line the list shows: the sign, a space, the journal line.
    static std::string shownText(const Entry& entry);

    // Adds the outcome of one export or conversion of `fileRead`; one that is
    // not a failure closes the failures still open for the same file.
    void add(std::string line, JournalMark mark, std::string fileRead,
             std::optional<WrittenResult> result = std::nullopt);
    // Adds a line of the automatic mode; `notable` ones stand out as warnings do.
    void addNote(std::string line, bool notable);
    // Adds a line of the journal file that is not in the journal's form
    // (damaged, or written by something else), as it stands.
    void addUnread(std::string line);

    // Newest first; a day's thousands of lines each come on top at no cost
    // in the lines before them.
    const std::deque<Entry>& entries() const { return entries_; }
    // The camera files (*.cl) read whose last conversion failed.
    int openFailures() const { return static_cast<int>(openFiles_.size()); }
    const std::set<std::string>& openFiles() const { return openFiles_; }
    // How many lines have turned from open to got over so far: a view looks
    // through its earlier lines again only when this grew.
    std::size_t redoneLines() const { return redoneLines_; }

  private:
    std::deque<Entry> entries_;
    std::set<std::string> failedFiles_; // every file read whose last outcome was a failure
    std::set<std::string> openFiles_;   // the camera files among them
    std::size_t redoneLines_ = 0;
};

} // namespace sibratarvel
