#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sibratarvel {

// "0 fichier écrit", "1 fichier écrit", "2 fichiers écrits": French takes the
// singular for none and one.
std::string frenchCount(std::size_t n, std::string_view singular, std::string_view plural);

} // namespace sibratarvel
