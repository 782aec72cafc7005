#pragma once

#include "startlist/event_file.h"

#include <string>

namespace sibratarvel {

// Values that survive from one event header line to the next during one
// export: a race whose name gives no distance or category keeps the last ones.
struct RaceNamingState {
    std::string distance;
    std::string category;
};

struct RaceValues {
    std::string roundCode;
    std::string category;
    std::string distance;
    std::string name;
    std::string identifier; // event number, round code, heat and category joined
};

// Derives the race values of one event header line and updates `state`.
RaceValues nameRace(const EventHeader& header, RaceNamingState& state);

} // namespace sibratarvel
