/*
 * Keeps the day's journal in two places: each new line is shown in the list widget and then
 * appended to the current day's file. Both ways in stamp the line with the platform's time of day
 * and share one append step, which turns a refusal into text for the status line. Reloading goes
 * from file to list only and writes nothing.
 */
#include "actions/day_journal.h"

#include "app/screen_text.h"
#include "settings/journal_reader.h"
#include "settings/settings_file.h"
#include "widgets/journal_list.h"

namespace sibratarvel {

DayJournal::DayJournal(const Platform& platform, JournalList* list)
    : platform_(platform), journal_(platform.settingsFolder), list_(list) {}

std::optional<QString> DayJournal::record(const QString& fileRead, JournalMark mark,
                                          const QString& outcome,
                                          const std::optional<WrittenResult>& result) {
    const auto line = journalLine(platform_.timeOfDay(), mark, outcome.toStdString());
    // The list takes the line before the file does, so a line the file refuses is still in view.
    list_->add(QString::fromStdString(line), mark, fileRead, result);
    return append(line);
}

std::optional<QString> DayJournal::note(const QString& text, bool notable) {
    const auto line =
        journalLine(platform_.timeOfDay(), notable ? JournalMark::warned : JournalMark::written,
                    text.toStdString());
    list_->addNote(QString::fromStdString(line), notable);
    return append(line);
}

std::optional<QString> DayJournal::reload() {
    const auto file = journal_.file(platform_.today());
    std::string reason;
    const auto records = readJournalFile(file, reason);
    if (!records) {
        return QStringLiteral("Journal du jour non relu : %1 (%2).")
            .arg(QString::fromStdString(screenMessage(Message().append(file), platform_.drives)),
                 QString::fromStdString(reason));
    }
    // Records are added after whatever the list already holds; nothing is cleared first.
    for (const auto& record : *records) {
        const QString line = QString::fromStdString(record.line);
        if (record.modeNote) {
            // This mirrors note(): a notable line is stored with the warned mark, so that mark
            // makes it notable again.
            list_->addNote(line, record.mark == JournalMark::warned);
            continue;
        }
        std::optional<WrittenResult> result;
        const QString written = QString::fromStdString(record.fileWritten);
        // The ending decides, whatever its case: a record that wrote "A.LIF" gets a result, one
        // that wrote a .csv file gets none. Hash and warnings stay empty here.
        if (written.endsWith(QStringLiteral(".lif"), Qt::CaseInsensitive)) {
            result = WrittenResult{record.fileWritten, std::nullopt, {}, {}};
        }
        list_->add(line, record.mark, QString::fromStdString(record.fileRead), result);
    }
    return std::nullopt;
}

std::optional<QString> DayJournal::append(const std::string& line) {
    // The day is asked for at each line, so a window left open past midnight moves on to the next
    // day. An empty answer means the line was taken.
    const auto refused = journal_.append(platform_.today(), line);
    if (refused.empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(screenMessage(refused, platform_.drives));
}

} // namespace sibratarvel
