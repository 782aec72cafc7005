#pragma once

#include "files/folder_changes.h"

#include <cstdint>

namespace sibratarvel {

// The kernel's file events for a folder on Linux. They are trusted only on a
// local file system, where every change passes through this machine's
// kernel; on a network share or FUSE, `active()` is false and the watcher
// lists the folder at every interval.
class InotifyChanges final : public FolderChanges {
  public:
    explicit InotifyChanges(std::filesystem::path folder);
    ~InotifyChanges() override;
    InotifyChanges(const InotifyChanges&) = delete;
    InotifyChanges& operator=(const InotifyChanges&) = delete;

    void rewatch() override;
    bool active() const override { return watch_ >= 0; }
    bool tellsWriters() const override { return active(); }
    Batch take() override;
    Batch wait(Clock::time_point until, const volatile std::sig_atomic_t& stop) override;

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
