#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// What tells one state of a file from another: a rewrite changes the size or
// the modification time; a replacement by another file of the same size and
// time (coarse time stamps on FAT or network shares) changes its identity.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds, as the file system keeps them
    std::uint64_t identity = 0; // the file's number (inode) where the system has one
    std::int64_t changed = 0;   // its status change time where the system has one
    bool operator==(const FileStamp&) const = default;
};

// One camera file as the cl file list shows it, with what the automatic mode
// needs to notice that the camera rewrote it.
struct CameraFile {
    std::string name; // without folder, UTF-8, as the file list shows it
    FileStamp stamp;
};

struct CameraFolder {
    // The ordinary files matching "*.cl" without regard to case, hidden ones
    // left out, sorted by name without regard to case (lessIgnoringCase).
    std::vector<CameraFile> files;
    // Names matching "*.cl" that are no ordinary file (a folder, a pipe, a
    // device): never read, since reading one could block or never end.
    std::vector<std::string> skipped;
    // Names matching "*.cl" that the lists leave out (unconvertibleCameraName),
    // sorted: said once, never converted.
    std::vector<std::string> unconvertible;
};

// A name the cl file list shows: "*.cl" without regard to case, not hidden,
// one that Windows can hold.
bool isCameraFileName(std::string_view name);

// Why a name matching "*.cl" is no name the cl file list shows, so neither
// the window's automatic mode nor `watch` converts it: hidden (it begins with
// "."), or holding a character a Windows file name cannot hold ("\" or ":"
// from a Linux camera folder). Nothing for any other name.
std::optional<std::string> unconvertibleCameraName(std::string_view name);

// The camera folder as the automatic mode sees it. A file that vanishes
// between the listing and its status read is simply not there; nothing when
// the folder itself cannot be read whole, since a partial listing would make
// files look removed.
std::optional<CameraFolder> readCameraFolder(const std::filesystem::path& folder);

// Brings `listing` up to date for the named entries of `folder` only, each
// read again: added, changed or removed, as readCameraFolder would list it.
// False, with `listing` unchanged, when the folder cannot be opened.
bool refreshCameraFiles(CameraFolder& listing, const std::filesystem::path& folder,
                        const std::vector<std::string>& names);

} // namespace sibratarvel
