#include "files/open_file.h"

#include "files/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sibratarvel {

#ifdef _WIN32

namespace {

std::FILE* openReadOnly(const std::filesystem::path& path) {
    return _wfopen(path.c_str(), L"rb");
}

} // namespace

std::FILE* createNewFile(const std::filesystem::path& path) {
    // The C runtime's fopen knows no "x" mode; _O_EXCL gives the same refusal.
    const int fd =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        const int why = errno;
        _close(fd);
        errno = why;
    }
    return file;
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
