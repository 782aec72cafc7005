/*
 * Tests for a writer by opening the file without sharing write access, then closes the handle at
 * once.
 */
#include "files/long_path_windows.h"
#include "files/open_writers.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {

Writer writerOf(const std::filesystem::path& file) {
    const HANDLE handle =
        ::CreateFileW(win32Path(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Other failures, such as a missing file, prove nothing about a writer, so the answer
        // stays unknown.
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? Writer::holds : Writer::unknown;
    }
    ::CloseHandle(handle);
    return Writer::none;
}

// A sharing violation is refused whoever owns the file.
WriterCheck writerCheck() {
    return WriterCheck::anyOwner;
}

} // namespace sibratarvel
