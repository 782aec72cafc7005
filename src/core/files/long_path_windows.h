#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Windows only: paths and text as the wide Win32 calls take and give them.
namespace sibratarvel {

// `path` absolute, in the "\\?\" form when it is too long for the plain one
// (a folder of 248 characters or more), so that deep meeting folders are
// read and written whatever the system's long-path setting; as it is when
// short or already in that form.
std::wstring win32Path(const std::filesystem::path& path);

// UTF-16 text a wide call gave (a file name, a system message, an argument)
// as the UTF-8 the program keeps.
std::string utf8FromWide(std::wstring_view text);

} // namespace sibratarvel
