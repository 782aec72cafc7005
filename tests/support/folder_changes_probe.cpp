/*
 * Reads batches of folder changes until one matches both the name and a kind, or the time is up.
 */
#include "support/folder_changes_probe.h"

#include <algorithm>

namespace sibratarvel::test {

bool reported(FolderChanges& changes, const std::string& name,
              std::initializer_list<FolderChanges::Change::Kind> kinds) {
    // A stop flag that stays zero, so the wait is never called off early.
    static const volatile std::sig_atomic_t goOn = 0;
    const auto until = FolderChanges::Clock::now() + std::chrono::seconds(2);
    while (FolderChanges::Clock::now() < until) {
        // The same deadline serves each wait, so unrelated changes do not prolong it.
        for (const auto& change : changes.wait(until, goOn).changes) {
            if (change.name == name &&
                std::find(kinds.begin(), kinds.end(), change.kind) != kinds.end()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace sibratarvel::test
