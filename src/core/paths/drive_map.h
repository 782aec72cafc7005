#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// Turns the drive letters of Windows-form paths into host folders, so that
// labels and settings lines keep their Windows form on any host. Drive
// letters are matched without regard to case.
class DriveMap {
  public:
    // Maps `drive` ("D:" or "d") to the absolute host folder `root`.
    void map(std::string_view drive, std::filesystem::path root);

    // The mapped drives in letter order: "C:", "D:", ...
    std::vector<std::string> drives() const;

    // A drive is ready when it is mapped and its host folder exists.
    bool isReady(std::string_view drive) const;

    // Host path of a Windows-form path; nothing when the text is not a path
    // from a drive root or its drive is not mapped.
    std::optional<std::filesystem::path> toHost(std::string_view windowsPath) const;

    // Windows-form path of a host path lying under a mapped drive (the
    // deepest mapped root wins); nothing otherwise.
    std::optional<std::string> toWindows(const std::filesystem::path& hostPath) const;

  private:
    std::map<char, std::filesystem::path> roots_;
};

struct DriveMapParse {
    DriveMap drives;
    std::vector<std::string> rejected; // entries that are not "letter=absolute folder"
};

// Reads a drive list written "C=/;D=/media/usb". C: stays on "/" unless the
// list maps it elsewhere, so the program's fixed "c:\" paths always resolve.
DriveMapParse parseDriveMap(std::string_view text);

// The drive map of this run: on Windows the machine's own drives, each its
// own root (the identity); elsewhere from SIBRATARVEL_DRIVES.
DriveMapParse driveMapFromEnvironment();

} // namespace sibratarvel
