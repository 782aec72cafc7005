/*
 * Turns a day's journal back into records by searching for the fixed French words and quotation
 * marks its lines contain. readJournalFile drops the byte-order mark, splits the text and hands
 * each non-empty line to parseJournalLine. That parser refuses no line: what it does not find
 * stays empty or at its default.
 */
#include "settings/journal_reader.h"

#include "files/text_file.h"
#include "text/lines.h"

namespace sibratarvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kOpen = "« ";
constexpr std::string_view kClose = " »";
constexpr std::string_view kReadFrom = "depuis « ";

// The path between « » that starts at `from`, or nothing.
std::string quotedAt(std::string_view text, std::size_t from) {
    if (from == std::string_view::npos) {
        return {};
    }
    // An opening mark without its closing one gives an empty path, not the rest of the line.
    const auto end = text.find(kClose, from);
    return end == std::string_view::npos ? std::string()
                                         : std::string(text.substr(from, end - from));
}

bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

} // namespace

// For example "14:05:09 ÉCHEC Export : « a.evt »" gives the mark failed, fileRead "a.evt" and an
// empty fileWritten.
JournalRecord parseJournalLine(std::string_view line) {
    JournalRecord record;
    record.line = std::string(line);
    const auto space = line.find(' ');
    // A line without a space has no outcome: the record then holds the line alone, marked written.
    std::string_view outcome = space == std::string_view::npos ? "" : line.substr(space + 1);
    for (const auto& [word, mark] :
         {std::pair{std::string_view("ÉCHEC "), JournalMark::failed},
          std::pair{std::string_view("ATTENTION "), JournalMark::warned}}) {
        if (startsWith(outcome, word)) {
            record.mark = mark;
            outcome.remove_prefix(word.size());
        }
    }
    // Tested once the mark word is removed, so a note that carries a warning is recognised too.
    record.modeNote = startsWith(outcome, "Mode automatique");
    if (record.modeNote) {
        // Leaves before the search for paths, so that a path in the note is not taken for a file
        // read.
        return record;
    }
    // "<what> : « written » (… depuis « read »)" when something was written;
    // otherwise the first path named is the file read.
    const auto readFrom = outcome.find(kReadFrom);
    if (readFrom != std::string_view::npos) {
        record.fileRead = quotedAt(outcome, readFrom + kReadFrom.size());
        const auto written = outcome.find(kOpen);
        // The words "depuis « " contain an opening mark themselves, so the search for one succeeds
        // here in every case. Only a mark before them names a written file: in an outcome that
        // starts with "depuis « ", readFrom is 0 and the mark found lies after it.
        if (record.mark != JournalMark::failed && written < readFrom) {
            record.fileWritten = quotedAt(outcome, written + kOpen.size());
        }
    } else if (const auto first = outcome.find(kOpen); first != std::string_view::npos) {
        record.fileRead = quotedAt(outcome, first + kOpen.size());
    }
    return record;
}

std::optional<std::vector<JournalRecord>> readJournalFile(const std::filesystem::path& path,
                                                          std::string& reason) {
    std::error_code ec;
    // A missing file is a day without entries, not a failure. When exists() itself fails, the read
    // below is tried and supplies the reason.
    if (!std::filesystem::exists(path, ec) && !ec) {
        return std::vector<JournalRecord>();
    }
    const auto content = readWholeFile(path);
    if (!content) {
        reason = content.reason();
        return std::nullopt;
    }
    std::string_view text = *content;
    // Left in place, the mark would become part of the first record's time.
    if (startsWith(text, kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<JournalRecord> records;
    for (const auto line : splitLines(text)) {
        if (!line.empty()) {
            records.push_back(parseJournalLine(line));
        }
    }
    return records;
}

} // namespace sibratarvel
