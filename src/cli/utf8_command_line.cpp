#include "utf8_command_line.h"

#ifdef _WIN32
#include "files/long_path_windows.h"

#include <cwchar>
#include <iostream>
#include <streambuf>
#include <string_view>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace sibratarvel::cli {

#ifdef _WIN32

namespace {

// The code page a pipe or a file is to get instead of UTF-8: the number in
// SIBRATARVEL_CODE_PAGE, which a reader of the ANSI code page (the setup
// program's details list) sets to its own; 0 for UTF-8.
UINT pipeCodePage() {
    wchar_t value[16]{};
    const DWORD length = GetEnvironmentVariableW(L"SIBRATARVEL_CODE_PAGE", value, 16);
    if (length == 0 || length >= 16) {
        return 0;
    }
    wchar_t* end = nullptr;
    const unsigned long number = std::wcstoul(value, &end, 10);
    return *end == L'\0' && IsValidCodePage(static_cast<UINT>(number)) ? static_cast<UINT>(number)
                                                                       : 0;
}

std::wstring wideOf(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// Standard output or error as the program's UTF-8 text: to a console through
// WriteConsoleW, which shows every character whatever the console's code
// page; to a pipe or a file as the UTF-8 bytes themselves, or in the code
// page its reader asked for.
class ConsoleBuffer : public std::streambuf {
  public:
    explicit ConsoleBuffer(DWORD which) : handle_(GetStdHandle(which)), codePage_(pipeCodePage()) {
        DWORD mode = 0;
        console_ = GetConsoleMode(handle_, &mode) != 0;
    }

  protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            pending_ += traits_type::to_char_type(c);
            if (c == '\n') {
                return sync() == 0 ? c : traits_type::eof();
            }
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override {
        // A character cut by a flush waits for its last bytes.
        std::size_t whole = pending_.size();
        for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
            const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
            if ((byte & 0xC0) == 0xC0) {
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                whole = length > back ? pending_.size() - back : whole;
                break;
            }
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        const bool written = write(std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
        return written ? 0 : -1;
    }

  private:
    bool write(std::string_view text) const {
        if (text.empty()) {
            return true;
        }
        if (console_) {
            const std::wstring wide = wideOf(text);
            DWORD written = 0;
            return WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                                 nullptr) != 0;
        }
        if (codePage_ != 0) {
            // A character the code page has not becomes its best fit or "?".
            const std::wstring wide = wideOf(text);
            const int size = static_cast<int>(wide.size());
            std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(
                                  codePage_, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
                              '\0');
            WideCharToMultiByte(codePage_, 0, wide.data(), size, bytes.data(),
                                static_cast<int>(bytes.size()), nullptr, nullptr);
            return writeBytes(bytes.data(), bytes.size());
        }
        return writeBytes(text.data(), text.size());
    }

    bool writeBytes(const char* bytes, std::size_t size) const {
        DWORD written = 0;
        return WriteFile(handle_, bytes, static_cast<DWORD>(size), &written, nullptr) != 0 &&
               written == size;
    }

    HANDLE handle_;
    UINT codePage_; // 0: UTF-8
    bool console_ = false;
    std::string pending_;
};

} // namespace

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        arguments.push_back(utf8FromWide(wide[i]));
    }
    LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

void useUtf8Console() {
    // Never freed: standard output is flushed after every static is gone.
    std::cout.rdbuf(new ConsoleBuffer(STD_OUTPUT_HANDLE));
    std::cerr.rdbuf(new ConsoleBuffer(STD_ERROR_HANDLE));
}

#else

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void useUtf8Console() {}

#endif

} // namespace sibratarvel::cli
