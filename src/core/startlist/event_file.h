#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lines of TARVEL's event file: an event header line opens a race, and the
// athlete lines below it (they begin with ",") are its competitors. Other
// meet programs write notes on lines beginning with ";".
namespace sibratarvel {

enum class EventLineKind {
    Header,
    Athlete,
    // An empty line is shown with the others but describes no competitor.
    Empty,
    // A note of the program that wrote the file: no race, no competitor.
    Comment,
};

EventLineKind classifyEventLine(std::string_view line);

// Why a file is no event file, so exporting it would replace the camera's
// start list with junk (a start list, a camera listing, a text, a binary
// file picked by mistake); nothing when it is one, or holds nothing but
// empty lines and comments. Takes the file's text once decoded to cp1252.
std::optional<std::string> notAnEventFile(std::string_view text);

// Whether the text holds a race line (event number, round, heat and title at
// least); a file of empty and comment lines only holds none.
bool hasRaceLine(std::string_view text);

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
