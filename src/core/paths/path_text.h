#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Host paths as UTF-8 text and back, the same way on every system: the
// command line's arguments and messages, the names of the folder lists.
// A path's narrow string is not UTF-8 on Windows: MSVC takes the ANSI code
// page, MinGW reads a narrow string byte by byte.
namespace sibratarvel {

std::filesystem::path pathFromUtf8(std::string_view text);

std::string utf8Text(const std::filesystem::path& path);

} // namespace sibratarvel
