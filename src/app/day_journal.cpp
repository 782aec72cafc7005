#include "app/day_journal.h"

#include "app/screen_text.h"
#include "settings/journal_reader.h"

#include <algorithm>
#include <cctype>

namespace sibratarvel {

namespace {

bool namesLifFile(const std::string& file) {
    constexpr std::string_view kLif = ".lif";
    return file.size() >= kLif.size() &&
           std::equal(kLif.begin(), kLif.end(), file.end() - kLif.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

DayJournal::DayJournal(const Platform& platform)
    : platform_(platform), journal_(platform.settingsFolder) {}

std::optional<std::string> DayJournal::record(const std::string& fileRead, JournalMark mark,
                                              const std::string& outcome,
                                              const std::optional<WrittenResult>& result) {
    auto line = journalLine(platform_.timeOfDay(), mark, outcome);
    entries_.add(line, mark, fileRead, result);
    return append(line);
}

std::optional<std::string> DayJournal::note(const std::string& text, bool notable) {
    auto line = journalLine(platform_.timeOfDay(),
                            notable ? JournalMark::warned : JournalMark::written, text);
    entries_.addNote(line, notable);
    return append(line);
}

std::optional<std::string> DayJournal::reload() {
    const auto file = journal_.file(platform_.today());
    std::string reason;
    const auto records = readJournalFile(file, reason);
    if (!records) {
        return "Journal du jour non relu : " +
               screenMessage(Message().append(file), platform_.drives) + " (" + reason + ").";
    }
    for (const auto& record : *records) {
        if (record.modeNote) {
            entries_.addNote(record.line, record.mark == JournalMark::warned);
            continue;
        }
        // A result file of an earlier run: its preview reads it as it is now.
        std::optional<WrittenResult> result;
        if (namesLifFile(record.fileWritten)) {
            result = WrittenResult{record.fileWritten, std::nullopt, {}, {}};
        }
        entries_.add(record.line, record.mark, record.fileRead, result);
    }
    return std::nullopt;
}

std::optional<std::string> DayJournal::append(const std::string& line) {
    const auto refused = journal_.append(platform_.today(), line);
    if (refused.empty()) {
        return std::nullopt;
    }
    return screenMessage(refused, platform_.drives);
}

} // namespace sibratarvel
