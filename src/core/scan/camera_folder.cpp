#include "scan/camera_folder.h"

#include "files/folder_listing.h"
#include "text/windows_name.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#if !defined(_WIN32)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sibratarvel {

namespace {

enum class Kind { gone, ordinary, other };

constexpr std::string_view kPattern = "*.cl";

// The names the file list shows: see folder_listing.h.
bool isCameraFileName(std::string_view name) {
    return !name.empty() && name[0] != '.' && isWindowsName(name) && matchesPattern(name, kPattern);
}

bool byName(const CameraFile& file, std::string_view name) {
    return lessIgnoringCase(file.name, name);
}

#if defined(_WIN32)
// The folder as the system hands it to the window and the watcher.
class OpenFolder {
  public:
    explicit OpenFolder(const std::filesystem::path& folder) : folder_(folder) {}
    bool isOpen() const { return std::filesystem::is_directory(folder_); }

    Kind stampOf(const std::string& name, FileStamp& stamp) const {
        const auto path = folder_ / std::u8string(name.begin(), name.end());
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (ec || !std::filesystem::exists(status)) {
            return Kind::gone;
        }
        if (!std::filesystem::is_regular_file(status)) {
            return Kind::other;
        }
        stamp.size = std::filesystem::file_size(path, ec);
        const auto time = std::filesystem::last_write_time(path, ec);
        if (ec) {
            return Kind::gone;
        }
        stamp.modified =
            std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
        return Kind::ordinary;
    }

    std::optional<std::vector<std::string>> names() const {
        return listMatchingEntries(folder_, kPattern);
    }

  private:
    std::filesystem::path folder_;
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

std::optional<CameraFolder> readCameraFolder(const std::filesystem::path& folder) {
    const OpenFolder open(folder);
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
