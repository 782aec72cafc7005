#pragma once

#include <array>
#include <chrono>
#include <optional>

// The decisions of a `watch` service, apart from the service manager's calls.
namespace sibratarvel::cli {

// How long the service waits before watching again a folder that was missing
// when watch began (a memory card not yet in, a share not yet mounted).
inline constexpr std::chrono::seconds kRetryDelay{10};

// What the service manager does when the program ends without stopping the
// service (it crashed, or was killed): start it again, each time after this.
inline constexpr std::array<std::chrono::seconds, 3> kRestartDelays{
    std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::seconds(60)};
// A day without a crash starts the count of restarts again.
inline constexpr std::chrono::hours kRestartCountReset{24};

struct AfterWatch {
    bool watchAgain = false; // after kRetryDelay, unless a stop comes first
    // The service's own error code when it stops: 0 for a normal stop.
    unsigned long serviceError = 0;
};

// What follows a run of watch that returned `status`: a stop asked for is a
// normal end whatever the status; a folder missing at start (1) is watched
// again; wrong settings (2) stop the service with that code, not tried again
// until the settings are put right.
AfterWatch afterWatch(int status, bool stopRequested);

// What the journal says of a folder of the settings missing when the service
// starts watching (a card not in, a share not reachable), tried every
// kRetryDelay: said at the first try, then once an hour while it lasts, and
// its return once; not 17,000 lines a day.
class FolderWait {
  public:
    enum class Say { nothing, missing, back };

    // The outcome of one more try.
    Say next(bool missing);

  private:
    std::optional<long long> tries_; // since it was last said missing
};

} // namespace sibratarvel::cli
