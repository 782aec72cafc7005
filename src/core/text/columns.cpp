/*
 * Cuts and searches text by positions counted from 1, with 0 for "not found". The cutting and
 * trimming functions return views into the caller's text, which must outlive them; withoutSpaces
 * has to close gaps and so builds a new string.
 */
#include "text/columns.h"

#include <algorithm>

namespace sibratarvel {

std::size_t findPos(std::string_view text, std::string_view needle) {
    const auto at = text.find(needle);
    // A match at the very start becomes 1, which keeps 0 free for absence.
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view mid(std::string_view text, std::size_t pos, std::size_t count) {
    // Position 0, which findPos gives for an absent needle, yields an empty view; without this
    // test pos - 1 would wrap round and substr would throw.
    if (pos == 0 || pos > text.size()) {
        return {};
    }
    return text.substr(pos - 1, count);
}

std::string_view midToEnd(std::string_view text, std::size_t pos) {
    return mid(text, pos, std::string_view::npos);
}

std::string_view left(std::string_view text, std::size_t count) {
    return text.substr(0, count);
}

std::string_view right(std::string_view text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string_view trimLeadingSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view trimTrailingSpaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trimSpaces(std::string_view text) {
    return trimTrailingSpaces(trimLeadingSpaces(text));
}

std::string withoutSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out),
                 [](char c) { return c != ' '; });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace sibratarvel
