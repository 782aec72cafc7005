/*
 * Translates a round between its number and its letters by scanning one small table in either
 * direction; a value the table lacks comes back as it was given, so "2" stays "2" both ways.
 */
#include "startlist/round_code.h"

#include <array>
#include <utility>

namespace sibratarvel {

namespace {

// Round number, letters.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRounds = {{
    {"1", "S"},
    {"3", "SF"},
    {"4", "F"},
}};

} // namespace

std::string roundLetters(std::string_view round) {
    for (const auto& [number, letters] : kRounds) {
        if (round == number) {
            return std::string(letters);
        }
    }
    return std::string(round);
}

std::string roundNumber(std::string_view letters) {
    for (const auto& [number, code] : kRounds) {
        if (letters == code) {
            return std::string(number);
        }
    }
    return std::string(letters);
}

} // namespace sibratarvel
