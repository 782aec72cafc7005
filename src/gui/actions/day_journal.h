#pragma once

#include "app/written_result.h"
#include "settings/journal.h"
#include "settings/platform.h"

#include <QString>
#include <optional>
#include <string>

namespace sibratarvel {

class JournalList;

// The day's journal as the window keeps it: every export and conversion goes
// into the journal file of the settings folder, and on top of the Journal list.
class DayJournal {
  public:
    DayJournal(const Platform& platform, JournalList* list);

    // Records the outcome of one export or conversion of `fileRead` (Windows
    // form), as the status line says it, with the result file it wrote. Why
    // the file could not take the line, for the status line, when it could not.
    std::optional<QString> record(const QString& fileRead, JournalMark mark, const QString& outcome,
                                  const std::optional<WrittenResult>& result = std::nullopt);
    // Records a line about the automatic mode; `notable` ones carry the
    // warning's word in the file. Why the file could not take it, when it could not.
    std::optional<QString> note(const QString& line, bool notable);

    // Lists the day's journal file as it stands, so that a window opened
    // again shows the day so far and the failures still open. Why it could
    // not be read, when it could not.
    std::optional<QString> reload();

  private:
    std::optional<QString> append(const std::string& line);

    const Platform& platform_;
    Journal journal_;
    JournalList* list_;
};

} // namespace sibratarvel
