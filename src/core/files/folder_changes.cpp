#include "files/folder_changes.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include "files/inotify_changes.h"
#elif defined(_WIN32)
#include "files/directory_changes_windows.h"
#endif
#if !defined(_WIN32)
#include <poll.h>
#endif

namespace sibratarvel {

namespace {

class ListingOnly final : public FolderChanges {
  public:
    void rewatch() override {}
    bool active() const override { return false; }
    bool tellsWriters() const override { return false; }
    Batch take() override { return {}; }

    Batch wait(Clock::time_point until, const volatile std::sig_atomic_t& stop) override {
        while (stop == 0) {
            const auto now = Clock::now();
            if (now >= until) {
                break;
            }
#if defined(_WIN32)
            // No signal cuts a sleep short here: look at the stop request often.
            std::this_thread::sleep_for(
                std::min<Clock::duration>(until - now, std::chrono::milliseconds(50)));
#else
            // A signal cuts the wait short at once (poll returns); the slice
            // bounds the wait of one that lands just before it begins.
            const auto slice = std::min<Clock::duration>(until - now, std::chrono::seconds(1));
            ::poll(nullptr, 0,
                   static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
#endif
        }
        return {};
    }
};

} // namespace

std::unique_ptr<FolderChanges> listingOnly() {
    return std::make_unique<ListingOnly>();
}

std::unique_ptr<FolderChanges> watchFolder(const std::filesystem::path& folder) {
#if defined(__linux__)
    return std::make_unique<InotifyChanges>(folder);
#elif defined(_WIN32)
    return std::make_unique<DirectoryChangesWindows>(folder);
#else
    (void)folder;
    return listingOnly();
#endif
}

} // namespace sibratarvel
