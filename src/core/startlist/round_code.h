#pragma once

#include <string>
#include <string_view>

// TARVEL numbers its rounds; the race identifier carries them as letters:
// "1" heat (série) "S", "3" semi-final "SF", "4" final "F".
namespace sibratarvel {

// The letters for a round number; any other round unchanged.
std::string roundLetters(std::string_view round);

// The round number for its letters; any other value unchanged.
std::string roundNumber(std::string_view letters);

} // namespace sibratarvel
