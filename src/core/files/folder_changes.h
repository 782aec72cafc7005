#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sibratarvel {

// What tells a watcher that the camera folder changed, so that it reads only
// what changed instead of the whole folder at every interval. Each system has
// its own way, chosen at run time by watchFolder: the kernel's file events on
// a local Linux file system, the folder's change notifications on Windows,
// and none at all where changes made by another machine raise no event (a
// network share): there `active()` is false, and the watcher lists the whole
// folder at every interval.
class FolderChanges {
  public:
    using Clock = std::chrono::steady_clock;

    struct Change {
        enum class Kind {
            changed, // to read again: moved in or out, removed, attributes changed
            writing, // a writer opened it or wrote to it, and has not closed it
            closed,  // a writer closed it after writing: finished, as far as it knows
        };
        std::string name;
        Kind kind = Kind::changed;
    };

    struct Batch {
        std::vector<Change> changes; // in the order they happened
        // False when the changes cannot tell all that happened (a queue that
        // overflowed, the folder itself removed or moved): list it whole.
        bool complete = true;
    };

    virtual ~FolderChanges() = default;

    // Watches the folder now standing at the path, when not watching it
    // already: called before each full listing, so that no change after the
    // listing goes unreported.
    virtual void rewatch() = 0;

    // Changes are being received and can be trusted.
    virtual bool active() const = 0;

    // Whether the changes say when a writer closes a file, so that a file
    // still open for writing is known as such however long it pauses.
    virtual bool tellsWriters() const = 0;

    // What arrived since the last call, without waiting.
    virtual Batch take() = 0;

    // Waits until changes arrive, `until` passes or `stop` is set, whichever
    // comes first, and returns what arrived.
    virtual Batch wait(Clock::time_point until, const volatile std::sig_atomic_t& stop) = 0;
};

// The changes of `folder` as this system tells them best.
std::unique_ptr<FolderChanges> watchFolder(const std::filesystem::path& folder);

// No changes told at all: the watcher lists the whole folder at every interval.
std::unique_ptr<FolderChanges> listingOnly();

// Waits until `until` passes or `stop` is set, whichever comes first; a
// signal that sets `stop` ends the wait at once where the system allows.
void pauseUntil(FolderChanges::Clock::time_point until, const volatile std::sig_atomic_t& stop);

// watchFolder is each system's own, in folder_changes_<system>.cpp; pauseUntil
// in pause_until_posix.cpp or pause_until_windows.cpp.

} // namespace sibratarvel
