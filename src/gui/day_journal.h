#pragma once

#include "settings/journal.h"
#include "settings/platform.h"

#include <QString>
#include <optional>

namespace sibratarvel {

class JournalList;

// The day's journal as the window keeps it: every export and conversion goes
// into the journal file of the settings folder, and on top of the Journal list.
class DayJournal {
  public:
    DayJournal(const Platform& platform, JournalList* list);

    // Records the outcome of one export or conversion of `fileRead` (Windows
    // form), as the status line says it. Why the file could not take the line,
    // for the status line, when it could not.
    std::optional<QString> record(const QString& fileRead, JournalMark mark,
                                  const QString& outcome);

  private:
    const Platform& platform_;
    Journal journal_;
    JournalList* list_;
};

} // namespace sibratarvel
