/*
 * Reads a pair of numbers that tells one folder from another, by opening the folder on Windows and
 * by stat elsewhere. Both ways give nothing when the path is missing or names something other than
 * a folder.
 */
#include "files/folder_identity.h"

#if defined(_WIN32)
#include "files/long_path_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sibratarvel {

#if defined(_WIN32)
std::optional<FolderIdentity> folderIdentity(const std::filesystem::path& folder) {
    // Backup semantics: the only way to open a folder itself.
    const HANDLE handle =
        ::CreateFileW(win32Path(folder).c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    // The open above also succeeds on an ordinary file, so the attribute decides.
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
    }
    return FolderIdentity{info.dwVolumeSerialNumber,
                          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}
#else
std::optional<FolderIdentity> folderIdentity(const std::filesystem::path& folder) {
    struct stat status {};
    // stat follows symbolic links, so a link to a folder gives the identity of its target.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return FolderIdentity{static_cast<std::uint64_t>(status.st_dev),
                          static_cast<std::uint64_t>(status.st_ino)};
}
#endif

} // namespace sibratarvel
