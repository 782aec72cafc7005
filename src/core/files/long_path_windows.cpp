#include "files/long_path_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {

namespace {

// CreateDirectoryW refuses a plain path of MAX_PATH less 12 characters (room
// for an 8.3 file name), so that is where the "\\?\" form begins.
constexpr std::size_t kPlainPathLimit = MAX_PATH - 12;

} // namespace

std::wstring win32Path(const std::filesystem::path& path) {
    const std::wstring& plain = path.native();
    if (plain.size() < kPlainPathLimit || plain.starts_with(LR"(\\?\)") ||
        plain.starts_with(LR"(\\.\)")) {
        return plain;
    }
    // The "\\?\" form is taken as it stands: the system's own reading of the
    // path (the working folder, "/", "." and "..") is done first.
    const DWORD size = GetFullPathNameW(plain.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(plain.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return plain;
    }
    full.resize(length);
    if (full.starts_with(LR"(\\)")) {
        return LR"(\\?\UNC\)" + full.substr(2);
    }
    return LR"(\\?\)" + full;
}

std::string utf8FromWide(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace sibratarvel
