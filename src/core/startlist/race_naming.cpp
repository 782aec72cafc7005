/*
 * Derives a race's distance, category, name and identifier from its header line. Distance and
 * category pass through the state the caller keeps between calls, so headers must be given in file
 * order, with one state per export. For event 12, round code S, heat 2 and the name "50m CAM", the
 * distance is "100" and the identifier "12S2CAM".
 */
#include "startlist/race_naming.h"

#include "startlist/round_code.h"
#include "text/columns.h"

#include <array>
#include <utility>

namespace sibratarvel {

namespace {

// Among the codes found in the name, the last one of this list decides.
constexpr std::array<std::string_view, 12> kCategoryCodes = {"AT", "PO", "BE", "CA", "MI", "JU",
                                                             "ES", "SE", "VE", "DI", "TC", "EA"};

// Only a match of the whole distance counts. No value is itself a key, so a distance kept from an
// earlier race goes through finishedDistance again unchanged.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kDistances = {{
    {"50", "100"},
    {"80", "100"},
    {"4X50", "200"},
    {"4X60", "240"},
    {"4X100", "400"},
    {"4X200", "800"},
    {"4X400", "1600"},
    {"4X800", "3200"},
    {"4X1500", "6000"},
    {"4X1000", "4000"},
}};

std::string finishedDistance(std::string_view raw) {
    std::string distance = withoutSpaces(raw);
    for (const auto& [key, value] : kDistances) {
        if (distance == key) {
            return std::string(value);
        }
    }
    return distance;
}

} // namespace

RaceValues nameRace(const EventHeader& header, RaceNamingState& state) {
    // Positions are searched in the name as read; characters are cut from the
    // trimmed name. The two differ only when the name has leading spaces.
    const std::string_view name = header.eventName;
    const std::string_view trimmed = trimSpaces(name);

    if (const auto m = findPos(name, "m"); m != 0) {
        state.distance = std::string(left(name, m - 1));
    }
    state.distance = finishedDistance(state.distance);

    if (const auto slash = findPos(name, "/"); slash != 0) {
        state.category = std::string(mid(trimmed, slash + 1, 3));
    }
    // There is no break, so a code found here overrides the category taken after a slash, and the
    // later code in the list wins: "JUF/CAM" gives "CAM" first, then "JUF".
    for (const auto code : kCategoryCodes) {
        if (const auto at = findPos(name, code); at != 0) {
            state.category = std::string(mid(trimmed, at, 3));
        }
    }

    RaceValues race;
    race.roundCode = roundLetters(header.round);
    race.category = state.category;
    race.distance = state.distance;
    // "Finale directe" with heat 2 becomes "Finale 2"; a name without the word keeps even its
    // leading spaces.
    if (const auto directe = findPos(name, "directe"); directe != 0) {
        race.name = std::string(left(trimmed, directe - 1)).append(header.heat);
    } else {
        race.name = std::string(name);
    }
    race.identifier = std::string(header.eventNumber)
                          .append(race.roundCode)
                          .append(header.heat)
                          .append(race.category);
    return race;
}

} // namespace sibratarvel
