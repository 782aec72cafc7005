#include "scan/camera_folder.h"

#include "platform/folder_listing.h"

#include <system_error>

namespace sibratarvel {

std::optional<std::vector<CameraFile>> readCameraFolder(const std::filesystem::path& folder) {
    const auto names = listMatchingFiles(folder, "*.cl");
    if (!names) {
        return std::nullopt;
    }
    std::vector<CameraFile> files;
    files.reserve(names->size());
    for (const auto& name : *names) {
        CameraFile file{name, folder / std::u8string(name.begin(), name.end()), 0, {}};
        std::error_code ec;
        file.size = std::filesystem::file_size(file.path, ec);
        if (!ec) {
            file.modified = std::filesystem::last_write_time(file.path, ec);
        }
        if (ec) {
            return std::nullopt; // gone or refused since the folder was read: look again next pass
        }
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace sibratarvel
