/*
 * Cuts text into lines, as views into the caller's text, and joins lines back together.
 */
#include "text/lines.h"

#include <algorithm>

namespace sibratarvel {

bool LineCursor::next(std::string_view& line) {
    if (pos_ >= text_.size()) {
        return false;
    }
    // With no terminator left, find_first_of gives npos, the largest value; min turns it into the
    // end of the text.
    const std::size_t end = std::min(text_.find_first_of("\r\n", pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    // CR LF counts as one line end; without this step "a\r\nb" would give an empty line between a
    // and b.
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') {
        ++pos_;
    }
    return true;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    LineCursor cursor(text);
    for (std::string_view line; cursor.next(line);) {
        lines.push_back(line);
    }
    return lines;
}

void appendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        appendLine(out, line);
    }
    return out;
}

} // namespace sibratarvel
