#include "files/system_error_windows.h"

#include "files/long_path_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <algorithm>
#include <windows.h>

namespace sibratarvel {

std::string windowsErrorText(unsigned long code) {
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
        return "ouvert par un autre programme";
    }
    wchar_t* text = nullptr;
    // Language 0: the thread's, then the user's, then the system's.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) {
        return "erreur système " + std::to_string(code);
    }
    std::string message = utf8FromWide(std::wstring_view(text, length));
    LocalFree(text);
    // The messages of this program put the reason inside their own sentence.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

bool heldByAnotherProgram(const std::filesystem::path& path) {
    // Asking for the right to delete, while letting others do anything, is
    // refused only when a program holds the file without letting it go.
    const HANDLE file = CreateFileW(win32Path(path).c_str(), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace sibratarvel
