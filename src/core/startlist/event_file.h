#pragma once

#include <string_view>

// Lines of TARVEL's event file: an event header line opens a race, and the
// athlete lines below it (they begin with ",") are its competitors.
namespace sibratarvel {

enum class EventLineKind {
    Header,
    Athlete,
    // An empty line is shown with the others but describes no competitor.
    Empty,
};

EventLineKind classifyEventLine(std::string_view line);

// Fields 0-3 of an event header line; missing fields read as empty.
struct EventHeader {
    std::string_view eventNumber;
    std::string_view round;
    std::string_view heat;
    std::string_view eventName;
};

EventHeader parseEventHeader(std::string_view line);

// Fields 1-5 of an athlete line; missing fields read as empty.
struct AthleteEntry {
    std::string_view bib;
    std::string_view lane;
    std::string_view name3; // first name field, in the event file's order
    std::string_view name4; // second name field
    std::string_view club;
};

AthleteEntry parseAthleteLine(std::string_view line);

} // namespace sibratarvel
