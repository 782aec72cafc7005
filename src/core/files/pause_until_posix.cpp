#include "files/folder_changes.h"

#include <algorithm>
#include <poll.h>

namespace sibratarvel {

void pauseUntil(FolderChanges::Clock::time_point until, const volatile std::sig_atomic_t& stop) {
    using Clock = FolderChanges::Clock;
    while (stop == 0) {
        const auto now = Clock::now();
        if (now >= until) {
            break;
        }
        // A signal cuts the wait short at once (poll returns); the slice
        // bounds the wait of one that lands just before it begins.
        const auto slice = std::min<Clock::duration>(until - now, std::chrono::seconds(1));
        ::poll(nullptr, 0,
               static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
    }
}

} // namespace sibratarvel
