#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// A result file read back as TARVEL reads it: the header record, then one
// record per result. Values are cp1252, as in the file.
struct LifFile {
    struct Header {
        std::string event, round, heat, title, wind, startTime;
        bool operator==(const Header&) const = default;
    };
    struct Row {
        std::string place, bib, lane, surname, firstName, club, time;
        bool operator==(const Row&) const = default;
    };
    Header header;
    std::vector<Row> rows;
    // Of the bytes read, to tell whether the file changed since it was written.
    std::size_t contentHash = 0;
};

// Reads the result file at `path`; nothing, with why in the operator's words
// in `reason`, when it cannot be read. An empty file has an empty header.
std::optional<LifFile> readLifFile(const std::filesystem::path& path, std::string& reason);

// The hash readLifFile gives for a file holding `content`.
std::size_t lifContentHash(const std::string& content);

} // namespace sibratarvel
