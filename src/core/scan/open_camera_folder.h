#pragma once

#include "scan/camera_folder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// What a name of the camera folder stands for now.
enum class EntryKind { gone, ordinary, other };

// The camera folder opened once for a listing or a refresh: each file's
// status is read relative to it. Each system's own, in
// open_camera_folder_<system>.cpp.
class OpenCameraFolder {
  public:
    explicit OpenCameraFolder(const std::filesystem::path& folder);
    ~OpenCameraFolder();
    OpenCameraFolder(const OpenCameraFolder&) = delete;
    OpenCameraFolder& operator=(const OpenCameraFolder&) = delete;

    bool isOpen() const;
    // The stamp of one entry; a link is followed.
    EntryKind stampOf(const std::string& name, FileStamp& stamp) const;
    // The names that could be camera files, and those of "*.cl" the lists
    // leave out (unconvertibleCameraName), unsorted; nothing when the folder
    // cannot be read to its end.
    std::optional<std::vector<std::string>> names();

  private:
    struct Held;
    std::unique_ptr<Held> held_;
};

} // namespace sibratarvel
