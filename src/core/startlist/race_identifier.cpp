/*
 * Reads event number, round and heat back out of a race identifier, and makes an identifier fit
 * for a Windows file name. For a backup file the export replaces characters first, then adds the
 * prefix and trims the end.
 */
#include "startlist/race_identifier.h"

#include "text/windows_name.h"

namespace sibratarvel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - pos;
}

} // namespace

std::optional<RaceNumbers> readRaceIdentifier(std::string_view identifier) {
    const std::size_t eventDigits = digitsFrom(identifier, 0);
    if (eventDigits == 0) {
        return std::nullopt;
    }
    // "SF" before "S": a semi-final would otherwise read as a heat round
    // whose heat number is missing.
    for (const std::string_view round : {"SF", "S", "F"}) {
        if (identifier.substr(eventDigits, round.size()) != round) {
            continue;
        }
        const std::size_t heatStart = eventDigits + round.size();
        const std::size_t heatDigits = digitsFrom(identifier, heatStart);
        // "12SF" matches "SF" and then "S" with no digit behind either, so it yields nothing; in
        // "16SF1V1M" the heat stops at the "V".
        if (heatDigits == 0) {
            continue;
        }
        return RaceNumbers{std::string(identifier.substr(0, eventDigits)), std::string(round),
                           std::string(identifier.substr(heatStart, heatDigits))};
    }
    return std::nullopt;
}

std::string storableRaceIdentifier(std::string_view identifier) {
    std::string storable(identifier);
    // One byte replaces one byte, so the length stays the same; identifierWarning relies on that.
    for (char& c : storable) {
        if (!isWindowsNameCharacter(c)) {
            c = '_';
        }
    }
    return storable;
}

std::string raceBackupFileName(std::string_view identifier) {
    std::string name = "Temp" + std::string(identifier);
    // The loop cannot empty the name, since the "p" of "Temp" stops it.
    while (name.back() == ' ' || name.back() == '.') {
        name.pop_back();
    }
    return name;
}

} // namespace sibratarvel
