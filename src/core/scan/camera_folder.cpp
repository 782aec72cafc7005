#include "scan/camera_folder.h"

#include "files/folder_listing.h"
#include "text/windows_name.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include "files/folder_entries_windows.h"
#include "files/long_path_windows.h"

#include <unordered_map>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sibratarvel {

namespace {

enum class Kind { gone, ordinary, other };

constexpr std::string_view kPattern = "*.cl";

bool byName(const CameraFile& file, std::string_view name) {
    return lessIgnoringCase(file.name, name);
}

#if defined(_WIN32)
// The folder read in one walk that gives every file's stamp with its name; a
// file named by the folder's events alone is looked up by itself.
class OpenFolder {
  public:
    explicit OpenFolder(const std::filesystem::path& folder) : folder_(folder) {}
    bool isOpen() const {
        const DWORD attributes = GetFileAttributesW(win32Path(folder_).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    Kind stampOf(const std::string& name, FileStamp& stamp) const {
        if (const auto listed = listed_.find(name); listed != listed_.end()) {
            return stampFrom(listed->second, stamp);
        }
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const auto path = folder_ / std::u8string(name.begin(), name.end());
        if (!GetFileAttributesExW(win32Path(path).c_str(), GetFileExInfoStandard, &data)) {
            return Kind::gone;
        }
        FolderEntry entry;
        entry.ordinaryFile =
            (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
        entry.size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
        entry.modified =
            static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                      data.ftLastWriteTime.dwLowDateTime);
        return stampFrom(entry, stamp);
    }

    std::optional<std::vector<std::string>> names() {
        auto entries = readFolderEntries(folder_);
        if (!entries) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (auto& entry : *entries) {
            if (isCameraFileName(entry.name)) {
                names.push_back(entry.name);
                listed_.emplace(entry.name, std::move(entry));
            }
        }
        return names;
    }

  private:
    static Kind stampFrom(const FolderEntry& entry, FileStamp& stamp) {
        if (!entry.ordinaryFile) {
            return Kind::other;
        }
        stamp.size = entry.size;
        stamp.modified = entry.modified;
        return Kind::ordinary;
    }

    std::filesystem::path folder_;
    std::unordered_map<std::string, FolderEntry> listed_;
};
#else
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The folder opened once: each file's status is read relative to it, so the
// system does not walk the whole path again for every file.
class OpenFolder {
  public:
    explicit OpenFolder(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // One status read gives all of the stamp; a link is followed.
    Kind stampOf(const std::string& name, FileStamp& stamp) const {
        struct stat status {};
        if (::fstatat(fd_, name.c_str(), &status, 0) != 0) {
            return Kind::gone;
        }
        if (!S_ISREG(status.st_mode)) {
            return Kind::other;
        }
        stamp.size = static_cast<std::uintmax_t>(status.st_size);
        stamp.modified = nanoseconds(status.st_mtim);
        stamp.identity = static_cast<std::uint64_t>(status.st_ino);
        stamp.changed = nanoseconds(status.st_ctim);
        return Kind::ordinary;
    }

    // The names that could be camera files, unsorted; nothing when the folder
    // cannot be read to its end.
    std::optional<std::vector<std::string>> names() const {
        const int fd = ::dup(fd_);
        DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd);
        if (dir == nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            return std::nullopt;
        }
        std::vector<std::string> names;
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            if (isCameraFileName(entry->d_name)) {
                names.emplace_back(entry->d_name);
            }
        }
        const bool complete = errno == 0;
        ::closedir(dir);
        if (!complete) {
            return std::nullopt;
        }
        return names;
    }

  private:
    int fd_;
};
#endif

} // namespace

// The names the file list shows: see folder_listing.h.
bool isCameraFileName(std::string_view name) {
    return !name.empty() && name[0] != '.' && isWindowsName(name) && matchesPattern(name, kPattern);
}

std::optional<CameraFolder> readCameraFolder(const std::filesystem::path& folder) {
    OpenFolder open(folder);
    const auto names = open.isOpen() ? open.names() : std::nullopt;
    if (!names) {
        return std::nullopt;
    }
    CameraFolder listing;
    listing.files.reserve(names->size());
    for (const auto& name : *names) {
        CameraFile file{name, {}};
        switch (open.stampOf(name, file.stamp)) {
        case Kind::ordinary:
            listing.files.push_back(std::move(file));
            break;
        case Kind::other:
            listing.skipped.push_back(name);
            break;
        case Kind::gone:
            break;
        }
    }
    std::sort(
        listing.files.begin(), listing.files.end(),
        [](const CameraFile& a, const CameraFile& b) { return lessIgnoringCase(a.name, b.name); });
    std::sort(listing.skipped.begin(), listing.skipped.end(), lessIgnoringCase);
    return listing;
}

bool refreshCameraFiles(CameraFolder& listing, const std::filesystem::path& folder,
                        const std::vector<std::string>& names) {
    const OpenFolder open(folder);
    if (!open.isOpen()) {
        return false;
    }
    for (const auto& name : names) {
        if (!isCameraFileName(name)) {
            continue;
        }
        CameraFile file{name, {}};
        const Kind kind = open.stampOf(name, file.stamp);
        auto& files = listing.files;
        const auto at = std::lower_bound(files.begin(), files.end(), name, byName);
        const bool listed = at != files.end() && at->name == name;
        if (kind == Kind::ordinary) {
            if (listed) {
                at->stamp = file.stamp;
            } else {
                files.insert(at, std::move(file));
            }
        } else if (listed) {
            files.erase(at);
        }
        auto& skipped = listing.skipped;
        const auto other = std::lower_bound(skipped.begin(), skipped.end(), name, lessIgnoringCase);
        const bool skippedAlready = other != skipped.end() && *other == name;
        if (kind == Kind::other && !skippedAlready) {
            skipped.insert(other, name);
        } else if (kind != Kind::other && skippedAlready) {
            skipped.erase(other);
        }
    }
    return true;
}

} // namespace sibratarvel
