#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines of a text held in memory. A line ends at CR LF, at a lone CR or at a
// lone LF (files saved by other programs with LF line ends must not collapse
// into one line); the last line needs no terminator. Every line written ends
// with CR LF.
namespace sibratarvel {

// The lines of a text held in memory, cut at those line ends.
std::vector<std::string_view> splitLines(std::string_view text);

// Appends `line` followed by CR LF.
void appendLine(std::string& out, std::string_view line);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

} // namespace sibratarvel
