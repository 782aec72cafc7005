// write-slowly FILE SOURCE SECONDS: writes SOURCE's bytes into FILE as a
// camera's software may: opened for writing and shared for reading only, the
// first half written, a pause of SECONDS, then the rest, and closed. Prints
// "writing" once the first half is in and "closed" at the end. Exit status 1
// when it cannot read SOURCE or write FILE.
#include <cstdio>
#include <cwchar>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace {

bool writeAll(HANDLE file, const char* bytes, DWORD size) {
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

} // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 4) {
        std::fputs("usage: write-slowly FILE SOURCE SECONDS\n", stderr);
        return 2;
    }
    std::vector<char> bytes;
    if (FILE* source = _wfopen(arguments[2], L"rb")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, source)) > 0;) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        std::fclose(source);
    } else {
        std::fputs("write-slowly: cannot read SOURCE\n", stderr);
        return 1;
    }
    const HANDLE file = CreateFileW(arguments[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "write-slowly: cannot open (error %lu)\n", GetLastError());
        return 1;
    }
    const auto half = static_cast<DWORD>(bytes.size() / 2);
    if (!writeAll(file, bytes.data(), half)) {
        return 1;
    }
    std::puts("writing");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(arguments[3], nullptr, 10) * 1000));
    const bool rest = writeAll(file, bytes.data() + half, static_cast<DWORD>(bytes.size()) - half);
    CloseHandle(file);
    LocalFree(arguments);
    if (!rest) {
        return 1;
    }
    std::puts("closed");
    return 0;
}
