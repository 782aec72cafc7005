/*
 * Builds one journal line and appends it to the day's file, which is opened and closed within each
 * call, so only the folder's path is kept in between. Each failure comes back as a French message
 * naming the file, and an empty Message means the line was written and flushed.
 */
#include "settings/journal.h"

#include "files/text_file.h"
#include "text/lines.h"

#include <fstream>

namespace sibratarvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// parseJournalLine looks for these same words, trailing space included, so the two must change
// together.
std::string_view markWord(JournalMark mark) {
    switch (mark) {
    case JournalMark::written:
        return "";
    case JournalMark::warned:
        return "ATTENTION ";
    case JournalMark::failed:
        return "ÉCHEC ";
    }
    return "";
}

} // namespace

std::string journalLine(std::string_view time, JournalMark mark, std::string_view outcome) {
    std::string line(time);
    line += ' ';
    line += markWord(mark);
    // Each break character becomes its own space, so CR LF leaves two.
    for (const char c : outcome) {
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

std::filesystem::path Journal::file(std::string_view date) const {
    return folder_ / ("Journal-" + std::string(date) + ".txt");
}

Message Journal::append(std::string_view date, std::string_view line) const {
    const auto path = file(date);
    const auto refused = [&path](const std::string& reason) {
        return Message("Journal du jour non écrit : ").append(path).append(" (" + reason + ").");
    };
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        return refused(ec.message());
    }
    // A new or empty file starts with the mark that tells Notepad it is UTF-8.
    const bool fresh =
        !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0;
    // Binary mode keeps Windows from turning the line's CR LF into CR CR LF.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) {
        return refused(lastSystemError());
    }
    std::string bytes = fresh ? std::string(kByteOrderMark) : std::string();
    appendLine(bytes, line);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Without the flush, a full disk might show only when the stream closes, after the test below.
    out.flush();
    if (!out) {
        return refused(lastSystemError());
    }
    return Message();
}

} // namespace sibratarvel
