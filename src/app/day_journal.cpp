#include "app/day_journal.h"

#include "app/screen_text.h"
#include "settings/journal_reader.h"
#include "text/french_count.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace sibratarvel {

namespace {

bool namesLifFile(const std::string& file) {
    constexpr std::string_view kLif = ".lif";
    return file.size() >= kLif.size() &&
           std::equal(kLif.begin(), kLif.end(), file.end() - kLif.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool validUtf8(std::string_view text) {
    std::size_t follow = 0; // continuation bytes still expected
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (follow > 0) {
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            --follow;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            follow = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            follow = 2;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            follow = 3;
        } else if (byte >= 0x80) {
            return false;
        }
    }
    return follow == 0;
}

bool control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A journal line: the time "14:05:09", a space, then UTF-8 text without
// control characters.
bool journalForm(std::string_view line) {
    if (line.size() < 10 || line[2] != ':' || line[5] != ':' || line[8] != ' ') {
        return false;
    }
    for (const std::size_t n : {0U, 1U, 3U, 4U, 6U, 7U}) {
        if (std::isdigit(static_cast<unsigned char>(line[n])) == 0) {
            return false;
        }
    }
    return validUtf8(line) && std::none_of(line.begin(), line.end(), control);
}

// A line that is not in the journal's form, readable on screen: bytes that
// are no UTF-8 read as the Windows code page, control characters as "·".
std::string shownAsIs(std::string_view line) {
    const bool utf8 = validUtf8(line);
    std::string text;
    for (const char c : line) {
        if (control(c)) {
            text += "\u00B7";
        } else if (utf8) {
            text += c;
        } else {
            text += screenText(std::string_view(&c, 1));
        }
    }
    return text;
}

// Whether the file ends inside a line: a run killed, or a disk full, in the middle of one.
bool endsMidLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) {
        return false;
    }
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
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
    // A last line without its line end was cut by a run killed or a disk full.
    const std::size_t whole = endsMidLine(file) ? records->size() - 1 : records->size();
    for (std::size_t n = 0; n < records->size(); ++n) {
        const auto& record = (*records)[n];
        if (n >= whole || !journalForm(record.line)) {
            entries_.addUnread(shownAsIs(record.line));
            continue;
        }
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
    // The lines kept since the file last refused them go first, in their order.
    unwritten_.push_back(line);
    if (!writeKept()) {
        return std::nullopt;
    }
    return refusal_ + " " + frenchCount(unwritten_.size(), "ligne gardée", "lignes gardées") +
           " pour le journal, écrites dès qu'il les prendra.";
}

bool DayJournal::flush() {
    const std::size_t before = unwritten_.size();
    if (before != 0) {
        writeKept();
    }
    return unwritten_.size() != before;
}

bool DayJournal::writeKept() {
    std::size_t written = 0;
    std::optional<std::string> refused;
    for (; written < unwritten_.size(); ++written) {
        refused = write(unwritten_[written]);
        if (refused) {
            break;
        }
    }
    unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(written));
    if (refused) {
        refusal_ = *refused;
    }
    return refused.has_value();
}

std::optional<std::string> DayJournal::write(const std::string& line) {
    // A new entry always starts a line of its own.
    if (endsMidLine(journal_.file(platform_.today()))) {
        if (const auto refused = journal_.append(platform_.today(), ""); !refused.empty()) {
            return screenMessage(refused, platform_.drives);
        }
    }
    const auto refused = journal_.append(platform_.today(), line);
    if (refused.empty()) {
        return std::nullopt;
    }
    return screenMessage(refused, platform_.drives);
}

} // namespace sibratarvel
