#pragma once

#include <optional>
#include <string>
#include <string_view>

// File contents are Windows-1252 bytes and stay so; these conversions serve
// only the edges where text meets the screen or a host file name.
namespace sibratarvel {

std::string cp1252ToUtf8(std::string_view text);

// Nothing when the text is not valid UTF-8 or holds a character cp1252 cannot hold.
std::optional<std::string> utf8ToCp1252(std::string_view text);

// The cp1252 byte of a Unicode code point; nothing when cp1252 cannot hold it.
std::optional<char> cp1252FromCodePoint(char32_t codePoint);

// Upper case by the cp1252 letters: a-z, the accented letters, š, œ, ž, ÿ.
std::string cp1252ToUpper(std::string_view text);

} // namespace sibratarvel
