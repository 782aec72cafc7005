#pragma once

#include <string>
#include <vector>

namespace sibratarvel::cli {

// Runs sibratarvel-cli with `arguments` (UTF-8, the program's name first) and
// returns its exit status: the program's main, and a service's `watch`.
int runCommandLine(const std::vector<std::string>& arguments);

} // namespace sibratarvel::cli
