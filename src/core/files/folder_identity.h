#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace sibratarvel {

// Which folder stands at a path: the device and the file number (inode) on
// POSIX, the volume and the file index on Windows. A memory card or a share
// mounted again, or a folder replaced by another of the same name, changes it.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// Nothing when no folder can be read at the path.
std::optional<FolderIdentity> folderIdentity(const std::filesystem::path& folder);

} // namespace sibratarvel
