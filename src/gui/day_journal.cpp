/*
 * Builds one journal line from the time of day, the mark and the outcome, then gives the same line
 * to the list on screen and to the journal file of today's date.
 */
#include "day_journal.h"

#include "journal_list.h"
#include "screen_lines.h"
#include "settings/settings_file.h"

namespace sibratarvel {

DayJournal::DayJournal(const Platform& platform, JournalList* list)
    : platform_(platform), journal_(platform.settingsFolder), list_(list) {}

std::optional<QString> DayJournal::record(const QString& fileRead, JournalMark mark,
                                          const QString& outcome) {
    const auto line = journalLine(platform_.timeOfDay(), mark, outcome.toStdString());
    // Shown before the file is tried, so a refused append still leaves the line on screen.
    list_->add(QString::fromStdString(line), mark, fileRead);
    const auto refused = journal_.append(platform_.today(), line);
    if (refused.empty()) {
        return std::nullopt;
    }
    return screenMessage(refused, platform_.drives);
}

} // namespace sibratarvel
