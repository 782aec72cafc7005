#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sibratarvel {

// A result file as one conversion wrote it, kept with its journal line for the preview.
struct WrittenResult {
    std::string lifFile; // Windows form
    // Of the bytes written; nothing for a line of an earlier run of the program.
    std::optional<std::size_t> contentHash;
    std::vector<std::string> warnings; // the conversion's warnings, a replaced race among them
    // The results no backup line named, by bib and lane (cp1252).
    std::vector<std::pair<std::string, std::string>> unmatched;
};

} // namespace sibratarvel
