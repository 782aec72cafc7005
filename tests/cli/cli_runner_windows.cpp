/*
 * Runs the command-line program on Windows and collects its status and output as the POSIX runner
 * does for a plain run. The arguments are joined into one quoted UTF-16 command line, the child
 * inherits two file handles as its output streams, and the files are read back once it has ended.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel::test {

namespace {

std::wstring wide(const std::string& utf8) {
    return pathFromUtf8(utf8).wstring();
}

// One argument as the C runtime splits the command line back: quoted, with
// backslashes doubled only where they precede a quote.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three: two stand for the backslash, the third
        // escapes the quote.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

HANDLE inheritableFile(const std::filesystem::path& path) {
    // TRUE makes the handle inheritable; without it the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The program writes its output in text mode, which ends lines with CR LF here.
std::string withLfLineEnds(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before LF is dropped; a lone one stays for the test to see.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

} // namespace

CliResult runCli(const std::vector<std::string>& args, bool unprivileged) {
    if (unprivileged) {
        ADD_FAILURE() << "no second account to run as on Windows";
    }
    const auto program = std::filesystem::absolute(SIBRATARVEL_CLI).make_preferred();
    std::wstring line;
    appendQuoted(line, program.wstring());
    for (const auto& arg : args) {
        line += L' ';
        appendQuoted(line, wide(arg));
    }

    TempDir capture;
    CliResult result;
    HANDLE out = inheritableFile(capture / "out");
    HANDLE err = inheritableFile(capture / "err");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // The process is tried only when both files opened. The command line is passed as a writable
    // buffer because CreateProcessW may alter it.
    const bool started = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                         CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        result.status = static_cast<int>(status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << utf8Text(program);
    }
    // Our own handles are closed before the files are opened again for reading.
    CloseHandle(out);
    CloseHandle(err);
    result.out = withLfLineEnds(readBytes(capture / "out"));
    result.err = withLfLineEnds(readBytes(capture / "err"));
    return result;
}

} // namespace sibratarvel::test
