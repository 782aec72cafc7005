#include "files/open_file.h"

#include "files/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include "files/long_path_windows.h"

#include <io.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace sibratarvel {

#ifdef _WIN32

namespace {

// The handle as a C stream; on failure, the system's reason kept for
// lastSystemError() in _doserrno, and errno as the C runtime would set it.
std::FILE* streamOf(HANDLE handle, int flags, const char* mode) {
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        _doserrno = why;
        errno = why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS      ? EEXIST
                : why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? ENOENT
                                                                             : EACCES;
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode);
    if (file == nullptr) {
        const int why = errno;
        _close(fd);
        errno = why;
    }
    return file;
}

std::FILE* openReadOnly(const std::filesystem::path& path) {
    // Others may go on reading and writing it, as the C runtime's "rb" lets them.
    return streamOf(CreateFileW(win32Path(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr),
                    _O_RDONLY | _O_BINARY, "rb");
}

} // namespace

std::FILE* createNewFile(const std::filesystem::path& path) {
    return streamOf(CreateFileW(win32Path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
                    _O_WRONLY | _O_BINARY, "wb");
}

#else

namespace {

std::FILE* openReadOnly(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never
    // come; only ordinary files are read, so anything else is refused here.
    // Reading an ordinary file never waits, so the flag may stay.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int why = S_ISREG(status.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = why;
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int why = errno;
        ::close(fd);
        errno = why;
    }
    return file;
}

} // namespace

std::FILE* createNewFile(const std::filesystem::path& path) {
    return std::fopen(path.c_str(), "wbx");
}

#endif

FileResult<OpenFile> openForReading(const std::filesystem::path& path) {
    errno = 0;
    OpenFile file(openReadOnly(path));
    if (!file) {
        std::string reason = lastSystemError();
        // Only a failure costs the look at what the path names.
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            reason = "c'est un dossier, pas un fichier";
        }
        return FileFailure{reason};
    }
    return file;
}

} // namespace sibratarvel
