/*
 * Turns the result of a watch run into the service's next step, and thins out what is journaled
 * about a missing folder.
 */
#include "service_control.h"

namespace sibratarvel::cli {

AfterWatch afterWatch(int status, bool stopRequested) {
    if (stopRequested || status == 0) {
        return {};
    }
    if (status == 1) {
        return {true, 0};
    }
    return {false, static_cast<unsigned long>(status)};
}

FolderWait::Say FolderWait::next(bool missing) {
    if (!missing) {
        if (!tries_) {
            return Say::nothing;
        }
        tries_.reset();
        return Say::back;
    }
    // 3600 s / 10 s = 360: said at try 1, then at try 361, as the count restarts from 0.
    constexpr long long kRemindEvery = std::chrono::hours(1) / kRetryDelay;
    if (!tries_ || ++*tries_ == kRemindEvery) {
        tries_ = 0;
        return Say::missing;
    }
    return Say::nothing;
}

} // namespace sibratarvel::cli
