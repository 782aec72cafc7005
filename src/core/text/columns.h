#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Character positions in the file rules are counted from 1 and cutting past the
// end of a text gives what exists (possibly nothing); these helpers keep that
// arithmetic in one place. Texts are 8-bit, one byte per character.
namespace sibratarvel {

// 1-based position of the first occurrence of needle in text, 0 when absent.
// An empty needle is found at position 1, as in the classic string search.
std::size_t findPos(std::string_view text, std::string_view needle);

// Up to `count` characters starting at 1-based position `pos`.
std::string_view mid(std::string_view text, std::size_t pos, std::size_t count);

// Everything from 1-based position `pos` on.
std::string_view midToEnd(std::string_view text, std::size_t pos);

// The first / last `count` characters (the whole text when it is shorter).
std::string_view left(std::string_view text, std::size_t count);
std::string_view right(std::string_view text, std::size_t count);

// Trimming removes spaces (code 32) only.
std::string_view trimSpaces(std::string_view text);
std::string_view trimLeadingSpaces(std::string_view text);
std::string_view trimTrailingSpaces(std::string_view text);

// The text with every space (code 32) removed.
std::string withoutSpaces(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);

} // namespace sibratarvel
