/*
 * Gives the caller ownership of a new DirectoryChangesWindows watcher for the folder.
 */
#include "files/directory_changes_windows.h"
#include "files/folder_changes.h"

namespace sibratarvel {

std::unique_ptr<FolderChanges> watchFolder(const std::filesystem::path& folder) {
    return std::make_unique<DirectoryChangesWindows>(folder);
}

} // namespace sibratarvel
