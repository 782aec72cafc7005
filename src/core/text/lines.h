#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Lines of a text held in memory. A line ends at CR LF, at a lone CR or at a
// lone LF (files saved by other programs with LF line ends must not collapse
// into one line); the last line needs no terminator. Every line written ends
// with CR LF.
namespace sibratarvel {

// The lines of a text held in memory, one after another, cut at those line
// ends; a reader of a large text takes them one at a time rather than as a
// list, which would outweigh the text itself.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // The next line, without its terminator; false after the last one.
    bool next(std::string_view& line);

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The lines of a text held in memory, cut at those line ends.
std::vector<std::string_view> splitLines(std::string_view text);

// Appends `line` followed by CR LF.
void appendLine(std::string& out, std::string_view line);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

} // namespace sibratarvel
