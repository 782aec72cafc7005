// hold-file FILE SECONDS [RELEASE]: holds FILE open for reading and writing,
// shared with nobody, as a spreadsheet or the camera's software may, for
// SECONDS, or until the file RELEASE exists; prints "held" once it holds it.
// Exit status 1 when it cannot open it.
#include <cstdio>
#include <cwchar>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 3 || count > 4) {
        std::fputs("usage: hold-file FILE SECONDS [RELEASE]\n", stderr);
        return 2;
    }
    const HANDLE file = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold-file: cannot open (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    const DWORD hold = static_cast<DWORD>(std::wcstoul(arguments[2], nullptr, 10) * 1000);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < hold &&
           (count < 4 || GetFileAttributesW(arguments[3]) == INVALID_FILE_ATTRIBUTES)) {
        Sleep(50);
    }
    CloseHandle(file);
    LocalFree(arguments);
    return 0;
}
