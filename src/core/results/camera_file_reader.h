#pragma once

#include "settings/camera_style.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The camera result file (*.cl) is read one line at a time: header lines at
// fixed line numbers give the race values, a line starting with "Rang" opens
// the results, and every later line is cut into fields at fixed columns.
namespace sibratarvel {

// What the reader keeps between lines; one value per conversion run.
struct ReadingState {
    std::size_t lineNumber = 0;
    std::size_t headerOffset = 0; // 1 when line 2 starts with a space, or after a rank line
    std::string
        eventNumber; // from the base name read as a race identifier, until a backup line says
    std::string roundCode;
    std::string heat;
    std::string title;          // the title line without its leading spaces
    bool titleRead = false;     // the title line was reached, even a blank one
    std::string resultFileName; // derived from the title, without ".lif"
    std::string distance;
    std::string wind;
    std::string startTime;      // untrimmed, as cut from the start line
    std::size_t resultMark = 0; // line number after the last rank line; 0 before any
};

// The names stand by what they are: the Star camera writes the surname first
// ("Nom", "Prénom"), the older camera the first name ("Prénom", "Nom").
struct ResultFields {
    std::string rank;
    std::string lane;
    std::string bib;
    std::string surname;
    std::string firstName;
    std::string club;
    std::string time;
};

struct LineReport {
    // The run must consult the race backup file before it goes on with this
    // line's result (a line can be both).
    bool lookupPoint = false;
    std::optional<ResultFields> result;
};

// Applies the header rules, the rank-line test and the result-line rule to the
// next line of the file.
LineReport readCameraLine(std::string_view line, std::string_view baseName, CameraStyle cameraStyle,
                          ReadingState& state);

} // namespace sibratarvel
