#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// One camera file as the cl file list shows it, with what the automatic mode
// needs to notice that the camera rewrote it.
struct CameraFile {
    std::string name;           // without folder, UTF-8, as the file list shows it
    std::filesystem::path path; // the file itself, for the conversion
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
};

// The entries of the cl file list: the ordinary files of `folder` matching
// "*.cl" without regard to case, hidden ones left out, sorted by name without
// regard to case (lessIgnoringCase). Nothing when the folder cannot be read
// whole: a partial listing would make files look removed.
std::optional<std::vector<CameraFile>> readCameraFolder(const std::filesystem::path& folder);

} // namespace sibratarvel
