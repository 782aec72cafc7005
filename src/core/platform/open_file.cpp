/*
 * Opens files in binary mode from their native path, with one pair of functions for Windows and
 * one for other systems.
 */
#include "platform/open_file.h"

#ifdef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace sibratarvel {

#ifdef _WIN32

std::FILE* openForReading(const std::filesystem::path& path) {
    return _wfopen(path.c_str(), L"rb");
}

std::FILE* createNewFile(const std::filesystem::path& path) {
    // The C runtime's fopen knows no "x" mode; _O_EXCL gives the same refusal.
    const int fd =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        // _close may overwrite errno, so the reason _fdopen failed is kept across it for the
        // caller.
        const int why = errno;
        _close(fd);
        errno = why;
    }
    return file;
}

#else

std::FILE* openForReading(const std::filesystem::path& path) {
    return std::fopen(path.c_str(), "rb");
}

std::FILE* createNewFile(const std::filesystem::path& path) {
    // The "x" makes fopen fail when the file exists, instead of emptying it.
    return std::fopen(path.c_str(), "wbx");
}

#endif

} // namespace sibratarvel
