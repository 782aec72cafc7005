#pragma once

#include "files/folder_changes.h"

#include <memory>

// Windows only: the folder's change notifications (ReadDirectoryChangesW).
namespace sibratarvel {

// The changes of a folder on Windows, read with one request always pending
// on the folder's handle, so that the system keeps every change between two
// reads. They are trusted only on a local drive (fixed or removable): a
// network share may report nothing of what another machine writes, so there
// `active()` is false and the watcher lists the folder at every interval.
// Windows has no close event: a writer still holding a file is told by
// opening it (writerOf), not by these changes.
class DirectoryChangesWindows final : public FolderChanges {
  public:
    explicit DirectoryChangesWindows(std::filesystem::path folder);
    ~DirectoryChangesWindows() override;
    DirectoryChangesWindows(const DirectoryChangesWindows&) = delete;
    DirectoryChangesWindows& operator=(const DirectoryChangesWindows&) = delete;

    void rewatch() override;
    bool active() const override { return watch_ != nullptr; }
    bool tellsWriters() const override { return false; }
    Batch take() override;
    Batch wait(Clock::time_point until, const volatile std::sig_atomic_t& stop) override;

  private:
    struct Watch; // the folder's handle and its pending request
    bool collect(Batch& batch);

    std::filesystem::path folder_;
    std::unique_ptr<Watch> watch_; // only while watching
};

} // namespace sibratarvel
