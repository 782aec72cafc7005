#pragma once

#include <filesystem>
#include <string>

// Windows only: paths as the wide Win32 calls take them.
namespace sibratarvel {

// `path` absolute, in the "\\?\" form when it is too long for the plain one
// (a folder of 248 characters or more), so that deep meeting folders are
// read and written whatever the system's long-path setting; as it is when
// short or already in that form.
std::wstring win32Path(const std::filesystem::path& path);

} // namespace sibratarvel
