/*
 * Builds the header and result lines of a result file from fields already read, without line ends.
 */
#include "results/lif_records.h"

#include "text/columns.h"

#include <initializer_list>

namespace sibratarvel {

namespace {

std::string record(std::initializer_list<std::string_view> values) {
    std::string line;
    for (const auto value : values) {
        // Each value brings its own comma, so "1" and "12" give "1,12," and an empty value still
        // holds its place.
        line.append(value).append(",");
    }
    return line;
}

} // namespace

std::string headerRecord(const ReadingState& s) {
    return record({s.eventNumber, s.roundCode, s.heat, s.title, s.wind, "", "", "", "", "",
                   trimSpaces(s.startTime)});
}

std::string resultRecord(const ResultFields& f) {
    return record({f.rank, f.bib, f.lane, f.surname, f.firstName, f.club, f.time});
}

} // namespace sibratarvel
