/*
 * Holds the camera folder as one directory descriptor from construction to destruction and answers
 * both the listing and the single status reads through it. The constructor does not report a
 * failed open: it leaves the descriptor at -1, which isOpen() tells and for which names() returns
 * nothing.
 */
#include "scan/open_camera_folder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sibratarvel {

namespace {

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

// The folder opened once: each file's status is read relative to it, so the
// system does not walk the whole path again for every file.
struct OpenCameraFolder::Held {
    int fd = -1;
};

OpenCameraFolder::OpenCameraFolder(const std::filesystem::path& folder)
    : held_(std::make_unique<Held>()) {
    held_->fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

OpenCameraFolder::~OpenCameraFolder() {
    if (held_->fd >= 0) {
        ::close(held_->fd);
    }
}

bool OpenCameraFolder::isOpen() const {
    return held_->fd >= 0;
}

// One status read gives all of the stamp.
EntryKind OpenCameraFolder::stampOf(const std::string& name, FileStamp& stamp) const {
    struct stat status {};
    // The flag 0 makes the call follow links, so a link whose target is missing counts as gone, as
    // does an entry whose status cannot be read.
    if (::fstatat(held_->fd, name.c_str(), &status, 0) != 0) {
        return EntryKind::gone;
    }
    if (!S_ISREG(status.st_mode)) {
        return EntryKind::other;
    }
    stamp.size = static_cast<std::uintmax_t>(status.st_size);
    stamp.modified = nanoseconds(status.st_mtim);
    stamp.identity = static_cast<std::uint64_t>(status.st_ino);
    stamp.changed = nanoseconds(status.st_ctim);
    return EntryKind::ordinary;
}

std::optional<std::vector<std::string>> OpenCameraFolder::names() {
    // closedir() also closes the descriptor given to fdopendir(), so the walk gets a duplicate and
    // held_->fd stays open for stampOf().
    const int fd = ::dup(held_->fd);
    DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        return std::nullopt;
    }
    std::vector<std::string> names;
    // readdir() returns null both at the end and on an error; only errno, cleared beforehand,
    // tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (isCameraFileName(entry->d_name) || unconvertibleCameraName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    // Taken before closedir(), which may change errno itself.
    const bool complete = errno == 0;
    ::closedir(dir);
    if (!complete) {
        return std::nullopt;
    }
    return names;
}

} // namespace sibratarvel
