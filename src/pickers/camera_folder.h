#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// One entry of the camera folder as the cl file list shows it, with what the
// automatic mode needs to notice that the camera rewrote the file.
struct CameraFile {
    std::string name; // without folder, as the host spells it
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
};

struct CameraFolder {
    std::vector<CameraFile> files; // in cameraNameLess order
    std::string error;             // why the folder could not be read; empty when it was read
};

// "*.cl" as Windows matches it: any name ending in ".cl" whatever its case
// ("X.CL" counts). Names the host marks hidden (a leading ".") are left out.
bool isCameraFileName(std::string_view name);

// The file list's order: by name without regard to case; names that differ
// only in case (possible off Windows) keep a fixed order by their exact bytes.
bool cameraNameLess(std::string_view a, std::string_view b);

// The ordinary files of `folder` that are camera files, in cameraNameLess
// order. A folder that cannot be listed whole gives an error and no files: a
// partial listing would make files look removed.
CameraFolder readCameraFolder(const std::filesystem::path& folder);

} // namespace sibratarvel
