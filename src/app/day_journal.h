#pragma once

#include "app/journal_entries.h"
#include "app/written_result.h"
#include "settings/journal.h"
#include "settings/platform.h"

#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// The day's journal as the window keeps it: every export and conversion goes
// into the journal file of the settings folder, and on top of the entries
// every view lists. Every message is for the status line, in French.
class DayJournal {
  public:
    explicit DayJournal(const Platform& platform);

    const JournalEntries& entries() const { return entries_; }

    // Records the outcome of one export or conversion of `fileRead` (Windows
    // form), as the status line says it, with the result file it wrote. Why
    // the file could not take the line, when it could not.
    std::optional<std::string> record(const std::string& fileRead, JournalMark mark,
                                      const std::string& outcome,
                                      const std::optional<WrittenResult>& result = std::nullopt);
    // Records a line about the automatic mode; `notable` ones carry the
    // warning's word in the file. Why the file could not take it, when it could not.
    std::optional<std::string> note(const std::string& text, bool notable);

    // The lines the file refused, kept to be written once it takes them
    // again, and why it refused the last one.
    std::size_t waiting() const { return unwritten_.size(); }
    const std::string& refusal() const { return refusal_; }
    // Tries the lines kept once more, as a timer does while no new line
    // comes; true when the count of lines waiting changed.
    bool flush();

    // Lists the day's journal file as it stands, so that a window opened
    // again shows the day so far, the failures still open and the result
    // files written. Why it could not be read, when it could not.
    std::optional<std::string> reload();

  private:
    std::optional<std::string> append(const std::string& line);
    // Writes the lines kept, in their order, up to the first refused: true
    // when one was.
    bool writeKept();
    std::optional<std::string> write(const std::string& line);

    const Platform& platform_;
    Journal journal_;
    JournalEntries entries_;
    // Lines the file could not take (a disk full, a folder gone), oldest
    // first: written before the next line once it takes them again.
    std::vector<std::string> unwritten_;
    std::string refusal_;
};

} // namespace sibratarvel
