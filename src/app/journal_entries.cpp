/*
 * Keeps the journal lines newest first and marks earlier failures as redone when a later outcome
 * for their file is not a failure. add settles the earlier lines and both sets before it puts the
 * new entry on top, and shownText picks the sign from what the entry then holds. openFiles_ is the
 * camera part of failedFiles_, so the two must change together.
 */
#include "app/journal_entries.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace sibratarvel {

std::string JournalEntries::shownText(const Entry& entry) {
    // Tested before the look: a notable note carries Look::warned and still shows its own sign.
    if (entry.modeNote) {
        return "\u25CF " + entry.line;
    }
    switch (entry.look) {
    case Look::warned:
        return "\u26A0 " + entry.line;
    case Look::openFailure:
        return "\u2716 " + entry.line;
    case Look::redone:
        return "\u21BB " + entry.line;
    case Look::unread:
        return "? " + entry.line;
    case Look::written:
        break;
    }
    return "\u2714 " + entry.line;
}

namespace {

// A file of the camera folder's pattern, "*.cl" without regard to case: what
// the conversions read, as against the event files the export reads.
bool isCameraFile(std::string_view file) {
    constexpr std::string_view kCl = ".cl";
    // The size test comes first: in a name of two characters, file.end() - 3 would lie before its
    // start.
    return file.size() >= kCl.size() &&
           std::equal(kCl.begin(), kCl.end(), file.end() - kCl.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

void JournalEntries::add(std::string line, JournalMark mark, std::string fileRead,
                         std::optional<WrittenResult> result) {
    // Only a file with a failure open has lines to change.
    if (mark != JournalMark::failed && failedFiles_.erase(fileRead) != 0) {
        openFiles_.erase(fileRead);
        // A camera file that failed twice and then converts has both lines turned here:
        // redoneLines_ grows by 2, while openFailures() drops by 1.
        for (auto& earlier : entries_) {
            if (earlier.look == Look::openFailure && earlier.fileRead == fileRead) {
                earlier.look = Look::redone;
                ++redoneLines_;
            }
        }
    }
    if (mark == JournalMark::failed) {
        failedFiles_.insert(fileRead);
        if (isCameraFile(fileRead)) {
            openFiles_.insert(fileRead);
        }
    }
    const Look look = mark == JournalMark::failed   ? Look::openFailure
                      : mark == JournalMark::warned ? Look::warned
                                                    : Look::written;
    entries_.push_front(Entry{std::move(line), std::move(fileRead), look, std::move(result)});
}

void JournalEntries::addNote(std::string line, bool notable) {
    entries_.push_front(
        Entry{std::move(line), {}, notable ? Look::warned : Look::written, {}, true});
}

void JournalEntries::addUnread(std::string line) {
    entries_.push_front(Entry{std::move(line), {}, Look::unread, {}});
}

} // namespace sibratarvel
