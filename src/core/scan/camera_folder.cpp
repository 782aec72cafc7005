#include "scan/camera_folder.h"

#include "platform/folder_listing.h"

#include <system_error>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace sibratarvel {

namespace {

enum class Kind { gone, ordinary, other };

#if defined(_WIN32)
Kind stampOf(const std::filesystem::path& path, FileStamp& stamp) {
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
#else
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// One status read gives all of the stamp.
Kind stampOf(const std::filesystem::path& path, FileStamp& stamp) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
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
#endif

} // namespace

std::optional<CameraFolder> readCameraFolder(const std::filesystem::path& folder) {
    const auto names = listMatchingEntries(folder, "*.cl");
    if (!names) {
        return std::nullopt;
    }
    CameraFolder listing;
    listing.files.reserve(names->size());
    for (const auto& name : *names) {
        CameraFile file{name, folder / std::u8string(name.begin(), name.end()), {}};
        switch (stampOf(file.path, file.stamp)) {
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
    return listing;
}

} // namespace sibratarvel
