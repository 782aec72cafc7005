/*
 * Reads a result file whole, hashes its bytes, then splits them into a header record and one row
 * for each further line that is not empty.
 */
#include "results/lif_file_reader.h"

#include "files/text_file.h"
#include "text/fields.h"
#include "text/lines.h"

#include <functional>
#include <string_view>

namespace sibratarvel {

namespace {

std::string field(const std::vector<std::string_view>& fields, std::size_t index) {
    // Copied, because the fields are views into the file's content, which is gone once readLifFile
    // returns.
    return std::string(fieldAt(fields, index));
}

} // namespace

std::optional<LifFile> readLifFile(const std::filesystem::path& path, std::string& reason) {
    const auto content = readWholeFile(path);
    if (!content) {
        reason = content.reason();
        return std::nullopt;
    }
    LifFile file;
    file.contentHash = lifContentHash(*content);
    const auto lines = splitLines(*content);
    if (lines.empty()) {
        return file;
    }
    // event, round, heat, title, wind, five empty fields, start time.
    const auto header = splitFields(lines.front(), ',');
    // Fields 5 to 9 are the empty ones, so the start time is field 10.
    file.header = {field(header, 0), field(header, 1), field(header, 2),
                   field(header, 3), field(header, 4), field(header, 10)};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        // rank, bib, lane, surname, first name, club, time.
        const auto row = splitFields(lines[i], ',');
        file.rows.push_back({field(row, 0), field(row, 1), field(row, 2), field(row, 3),
                             field(row, 4), field(row, 5), field(row, 6)});
    }
    return file;
}

std::size_t lifContentHash(const std::string& content) {
    // std::hash promises equal results only within one run of the program, so a hash must not be
    // stored and compared in a later run.
    return std::hash<std::string>{}(content);
}

} // namespace sibratarvel
