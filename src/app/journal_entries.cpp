#include "app/journal_entries.h"

#include <algorithm>

namespace sibratarvel {

std::string JournalEntries::shownText(const Entry& entry) {
    switch (entry.look) {
    case Look::warned:
        return "\u26A0 " + entry.line;
    case Look::openFailure:
        return "\u2716 " + entry.line;
    case Look::redone:
        return "\u21BB " + entry.line;
    case Look::written:
        break;
    }
    return "\u2714 " + entry.line;
}

void JournalEntries::add(std::string line, JournalMark mark, std::string fileRead,
                         std::optional<WrittenResult> result) {
    if (mark != JournalMark::failed) {
        for (auto& earlier : entries_) {
            if (earlier.look == Look::openFailure && earlier.fileRead == fileRead) {
                earlier.look = Look::redone;
            }
        }
    }
    const Look look = mark == JournalMark::failed   ? Look::openFailure
                      : mark == JournalMark::warned ? Look::warned
                                                    : Look::written;
    entries_.insert(entries_.begin(),
                    Entry{std::move(line), std::move(fileRead), look, std::move(result)});
}

void JournalEntries::addNote(std::string line, bool notable) {
    entries_.insert(entries_.begin(),
                    Entry{std::move(line), {}, notable ? Look::warned : Look::written, {}});
}

int JournalEntries::openFailures() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.look == Look::openFailure;
    }));
}

} // namespace sibratarvel
