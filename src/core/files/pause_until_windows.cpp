#include "files/folder_changes.h"

#include <algorithm>
#include <thread>

namespace sibratarvel {

void pauseUntil(FolderChanges::Clock::time_point until, const volatile std::sig_atomic_t& stop) {
    using Clock = FolderChanges::Clock;
    while (stop == 0) {
        const auto now = Clock::now();
        if (now >= until) {
            break;
        }
        // No signal cuts a sleep short here: look at the stop request often.
        std::this_thread::sleep_for(
            std::min<Clock::duration>(until - now, std::chrono::milliseconds(50)));
    }
}

} // namespace sibratarvel
