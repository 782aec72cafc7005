#pragma once

#include <string>
#include <vector>

namespace sibratarvel::cli {

// The arguments with each "--option=" made that option followed by an empty
// argument, so that CLI11 reads an empty value as empty, never as the next
// argument. Arguments after "--" are names and stay as they are.
std::vector<std::string> withEmptyValues(const std::vector<std::string>& arguments);

} // namespace sibratarvel::cli
