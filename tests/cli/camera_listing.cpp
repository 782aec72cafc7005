#include "camera_listing.h"

namespace sibratarvel::test {

namespace {

// Places `value` so that it starts at 1-based `column`.
void putAt(std::string& line, std::size_t column, const std::string& value) {
    if (line.size() < column - 1) {
        line.resize(column - 1, ' ');
    }
    line.replace(column - 1, value.size(), value);
}

std::string resultLine(const CameraResult& r) {
    std::string line;
    putAt(line, 1, std::string(3 - r.rank.size(), ' ') + r.rank);
    putAt(line, 6, r.lane);
    putAt(line, 15 - r.bib.size(), r.bib); // ends at column 14, the bib field of a one-digit lane
    putAt(line, 15, r.firstName);          // the older camera writes the first name first
    putAt(line, 32, r.surname);
    putAt(line, 47, r.club);
    putAt(line, 74, r.time);
    return line;
}

} // namespace

std::string trelmoraListing(const std::string& title, const std::vector<CameraResult>& results) {
    std::vector<std::string> lines{
        "SIBRA Photo-finish", "12/06/2024", "", "", "", "", "", "", "", title, "", "", "", "",
        "Rang Cou Dos  Nom",  "----------"};
    putAt(lines[11], 24, "100 m");
    putAt(lines[13], 1, "D\xE9part");
    putAt(lines[13], 20, "14:32:05.120");
    for (const auto& r : results) {
        lines.push_back(resultLine(r));
    }
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::size_t endOfTitleLine(const std::string& listing) {
    std::size_t end = 0;
    for (int line = 0; line < 10; ++line) {
        end = listing.find("\r\n", end) + 2;
    }
    return end;
}

} // namespace sibratarvel::test
