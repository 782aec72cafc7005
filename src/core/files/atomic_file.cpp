#include "files/atomic_file.h"

#include "files/open_file.h"
#include "files/open_writers.h"
#include "files/text_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#if defined(_WIN32)
#include "files/long_path_windows.h"
#include "files/system_error_windows.h"

#include <io.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sibratarvel {

namespace {

// Hidden, without the target's extension (a program looking for "*.lif" or
// "*.csv" in the folder never picks it up) and of a fixed length, so that a
// target name close to the file-name limit still gets a temporary name.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, ".sibratarvel-%08x.tmp", counter.fetch_add(1));
    return target.parent_path() / name;
}

bool isTemporaryName(const std::string& name) {
    constexpr std::string_view prefix = ".sibratarvel-";
    constexpr std::string_view suffix = ".tmp";
    return name.size() == prefix.size() + 8 + suffix.size() && name.starts_with(prefix) &&
           name.ends_with(suffix);
}

#if defined(_WIN32)
bool flushToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

// Windows makes a rename durable with the file system's own journal.
void flushFolderToDisk(const std::filesystem::path&) {}

// The C runtime's rename cannot replace a file, nor take a long path.
FileResult<> renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(win32Path(from).c_str(), win32Path(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return {};
    }
    const DWORD why = GetLastError();
    // Windows refuses to replace a file another program holds open, but
    // calls it "access denied".
    return FileFailure{windowsErrorText(heldByAnotherProgram(to) ? ERROR_SHARING_VIOLATION : why)};
}
#else
bool flushToDisk(std::FILE* file) {
    return ::fsync(::fileno(file)) == 0;
}

// The rename is an entry of the folder: it is on disk once the folder is.
void flushFolderToDisk(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

FileResult<> renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        return FileFailure{ec.message()};
    }
    return {};
}
#endif

} // namespace

std::size_t removeStaleTemporaries(const std::filesystem::path& folder,
                                   std::filesystem::file_time_type::duration age) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    std::size_t removed = 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (!isTemporaryName(it->path().filename().string()) || !it->is_regular_file(entryError) ||
            now - it->last_write_time(entryError) < age || entryError ||
            writerOf(it->path()) == Writer::holds) {
            continue;
        }
        if (std::filesystem::remove(it->path(), entryError)) {
            ++removed;
        }
    }
    return removed;
}

FileResult<> replaceFile(const std::filesystem::path& target, std::string_view content,
                         Durability durability) {
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) {
        return FileFailure{"un dossier porte ce nom"};
    }
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        temporary = temporaryBeside(target);
        errno = 0;
        file = createNewFile(temporary);
        if (file == nullptr && errno != EEXIST) {
            break;
        }
    }
    if (file == nullptr) {
        return FileFailure{lastSystemError()};
    }
    std::string reason;
    errno = 0;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fflush(file) == 0 && ok;
    if (ok && durability == Durability::onDisk) {
        ok = flushToDisk(file);
    }
    if (!ok) {
        reason = lastSystemError();
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        reason = lastSystemError();
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        return FileFailure{reason};
    }
    auto renamed = renameOver(temporary, target);
    if (!renamed) {
        std::filesystem::remove(temporary, ec);
        return renamed;
    }
    if (durability == Durability::onDisk) {
        flushFolderToDisk(target.parent_path());
    }
    return {};
}

} // namespace sibratarvel
