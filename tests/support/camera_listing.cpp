/*
 * Builds the text of a camera's result listing in fixed columns, for either camera style.
 * cameraListing() joins the header lines, the column heading, a rule and one resultLine() per
 * result, and crlfText() ends each line. Columns and widths count bytes, so accented letters are
 * written as single bytes, as in the headings here.
 */
#include "camera_listing.h"

#include <algorithm>
#include <string_view>

namespace sibratarvel::test {

namespace {

// Writes at most `width` characters of `value` from 1-based `column` on.
void put(std::string& line, std::size_t column, std::string_view value, std::size_t width) {
    // Columns start at 1; a column of 0 would wrap around. A short line is filled with blanks up
    // to the field, and text already there is overwritten.
    value = value.substr(0, width);
    if (line.size() < column - 1 + value.size()) {
        line.resize(column - 1 + value.size(), ' ');
    }
    line.replace(column - 1, value.size(), value);
}

} // namespace

std::string resultLine(CameraStyle style, const ResultFields& result) {
    const bool star = usesStarLayout(style);
    std::string line;
    const std::size_t rankWidth = std::min<std::size_t>(result.rank.size(), 3);
    // The rank ends at column 3: "12" starts at 4 - 2 = 2.
    put(line, 4 - rankWidth, result.rank, 3);
    // The Star lane field is columns 5-8; the Trelmora one starts further left
    // the wider the rank.
    const std::size_t laneColumn = star ? 5 : 7 - rankWidth;
    // The lane may run up to column 8 in both styles. For the Trelmora camera, rank "12" puts it
    // at column 5 with 4 characters, rank "1" at column 6 with 3.
    put(line, laneColumn, result.lane, 9 - laneColumn);
    // The bib field ends at column 13 + the width of the lane: a lane of two
    // digits moves the bib and the name after it one column right, so that
    // the column between them stays blank.
    const std::size_t shift = result.lane.empty() ? 0 : result.lane.size() - 1;
    const std::size_t bibWidth = std::min<std::size_t>(result.bib.size(), 7);
    // Bib "110" fills columns 11 to 13 beside lane "4", and 12 to 14 beside lane "10".
    put(line, 14 + shift - bibWidth, result.bib, 7);
    const std::string& name1 = star ? result.surname : result.firstName;
    const std::string& name2 = star ? result.firstName : result.surname;
    // The width shrinks by the shift, so the first name field ends at column 30 either way and
    // never reaches the second.
    put(line, 15 + shift, name1, 16 - shift);
    put(line, star ? 31 : 32, name2, star ? 16 : 15);
    put(line, star ? 48 : 47, result.club, 26);
    put(line, 74, result.time, 15);
    // Trailing blanks are cut. For a line of blanks only, the search gives npos, which plus 1 is
    // 0, so the whole line goes.
    return line.erase(line.find_last_not_of(' ') + 1);
}

std::vector<std::string> headerLines(const std::string& title, const ListingHeader& header) {
    std::vector<std::string> lines{"SIBRA Photo-finish",
                                   "14/06/2025",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   title,
                                   "",
                                   std::string(23, ' ') + header.distance,
                                   "",
                                   "D\xE9part             14:32:05.120"};
    if (!header.wind.empty()) {
        const std::string wind = "Vitesse du vent : " + header.wind;
        if (header.windOnDistanceLine) {
            put(lines[11], 40, wind, wind.size());
        } else {
            lines[12] = wind;
        }
    }
    return lines;
}

std::string cameraListing(CameraStyle style, const std::string& title,
                          const std::vector<ResultFields>& results, const ListingHeader& header) {
    auto lines = headerLines(title, header);
    lines.push_back(usesStarLayout(style)
                        ? "Rang Cou    Dos Nom             Pr\xE9nom           Club"
                        : "Rang  Cou   Dos Pr\xE9nom            Nom            Club");
    lines.push_back(std::string(85, '-'));
    for (const auto& result : results) {
        lines.push_back(resultLine(style, result));
    }
    return crlfText(lines);
}

std::string crlfText(const std::vector<std::string>& lines) {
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
