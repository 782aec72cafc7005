/*
 * On Windows and Linux, asks the system whether a file has a writer by opening it for reading and
 * closing it again before returning. The answer holds for that moment only: a writer may come or
 * go right after.
 */
#include "files/open_writers.h"

#if defined(_WIN32)
#include "files/long_path_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__linux__)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sibratarvel {

#if defined(_WIN32)
Writer writerOf(const std::filesystem::path& file) {
    const HANDLE handle =
        ::CreateFileW(win32Path(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Other failures, such as a missing file or denied access, say nothing about writers.
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? Writer::holds : Writer::unknown;
    }
    ::CloseHandle(handle);
    return Writer::none;
}
#elif defined(__linux__)
Writer writerOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Writer::unknown;
    }
    // Given back at once: a writer that opens the file meanwhile waits only
    // for these two calls.
    Writer writer = Writer::unknown;
    // Errors other than EAGAIN, such as EACCES for another owner's file, leave the answer
    // `unknown`.
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        writer = Writer::none;
    } else if (errno == EAGAIN) {
        writer = Writer::holds;
    }
    ::close(fd);
    return writer;
}
#else
Writer writerOf(const std::filesystem::path&) {
    return Writer::unknown;
}
#endif

} // namespace sibratarvel
