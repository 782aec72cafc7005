/*
 * Hands out a new inotify-based watcher for the folder, owned by the caller.
 */
#include "files/folder_changes.h"
#include "files/inotify_changes.h"

namespace sibratarvel {

std::unique_ptr<FolderChanges> watchFolder(const std::filesystem::path& folder) {
    return std::make_unique<InotifyChanges>(folder);
}

} // namespace sibratarvel
