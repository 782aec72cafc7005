#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sibratarvel {

// The system's file events for the camera folder. Where they can be trusted
// (Linux, on a local file system) the watcher wakes as soon as the camera
// closes, moves in or removes a file, instead of listing the whole folder at
// every interval. Elsewhere (Windows, network shares, where a file written by
// another machine raises no event) `active()` is false and `wait` only sleeps.
class FolderEvents {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FolderEvents(std::filesystem::path folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // Watches the folder now at the path, when not watching it already: call
    // it before each full listing, so that no change after the listing goes
    // unreported.
    void rewatch();

    // The events of the folder are being received.
    bool active() const { return watch_ >= 0; }

    struct Batch {
        // Entries closed after writing, moved in or out, removed, or whose
        // attributes changed (a file touched, or made readable).
        std::vector<std::string> names;
        // False when the events cannot tell all that changed (the kernel's
        // queue overflowed, or the folder itself was removed or moved): a
        // full listing is needed.
        bool complete = true;
    };

    // Waits until events arrive, `until` passes or `stop` is set, whichever
    // comes first, and returns the events received.
    Batch wait(Clock::time_point until, const volatile std::sig_atomic_t& stop);

  private:
    void unwatch();
    void readEvents(Batch& batch);

    std::filesystem::path folder_;
    int queue_ = -1; // the kernel's event queue
    int watch_ = -1; // the folder's watch in that queue
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

} // namespace sibratarvel
