/*
 * Builds event file text race by race: a header line that starts with the race number, then
 * athlete lines that start with a comma.
 */
#include "meeting_generator.h"

#include <array>
#include <string_view>

namespace sibratarvel::bench {

namespace {
constexpr std::array<std::string_view, 4> kEvents = {"100m CAM", "200m JUF", "4X100m MIM",
                                                     "1 500m SEF finale directe"};
constexpr std::array<std::string_view, 3> kRounds = {"1", "3", "4"};
} // namespace

std::string makeMeeting(int races, int athletes) {
    std::string evt;
    int bib = 100;
    for (int race = 0; race < races; ++race) {
        // Race index 5 takes entry 1 of both tables and gives the header 6,3,6,200m JUF. The
        // fields after the race number repeat every 36 races, so that number keeps the headers
        // distinct.
        const auto event = static_cast<std::size_t>(race) % kEvents.size();
        const auto round = static_cast<std::size_t>(race / 4) % kRounds.size();
        evt.append(std::to_string(race + 1)).append(",").append(kRounds[round]).append(",");
        evt.append(std::to_string(race % 9 + 1)).append(",").append(kEvents[event]).append("\r\n");
        // The bib runs on across races: with 10 athletes the second race starts at 110.
        for (int lane = 1; lane <= athletes; ++lane, ++bib) {
            const std::string b = std::to_string(bib);
            evt.append(",").append(b).append(",").append(std::to_string(lane));
            evt.append(",NOM").append(b).append(",Pr\xE9nom").append(b);
            evt.append(",CLUB ").append(std::to_string(bib % 37)).append("\r\n");
        }
    }
    return evt;
}

} // namespace sibratarvel::bench
