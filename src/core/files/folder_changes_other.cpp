#include "files/folder_changes.h"

namespace sibratarvel {

// No change notifications here: the folder is listed at every interval.
std::unique_ptr<FolderChanges> watchFolder(const std::filesystem::path&) {
    return listingOnly();
}

} // namespace sibratarvel
