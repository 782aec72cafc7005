#pragma once

#include <filesystem>
#include <string>

// Windows only: why a system call failed, in the operator's words.
namespace sibratarvel {

// The system's own text for a Windows error code, in the user's language
// (French on a French Windows), as UTF-8 and without its final full stop. A
// file that another program holds open is said as such: the system's own
// words ("violation de partage") do not tell the operator what to do.
std::string windowsErrorText(unsigned long code);

// True when another program holds `path` open so that it cannot be replaced.
bool heldByAnotherProgram(const std::filesystem::path& path);

} // namespace sibratarvel
