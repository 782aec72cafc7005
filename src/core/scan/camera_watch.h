#pragma once

#include "files/folder_changes.h"
#include "files/folder_identity.h"
#include "files/open_writers.h"
#include "scan/auto_scan.h"
#include "scan/camera_folder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace sibratarvel {

// How the conversion of a file handed over by the watch ended.
enum class Converted {
    written,   // the result file holds it now
    unchanged, // the result file held the same bytes already
    refused,   // nothing written; tried again only once the file changes
    mayHeal,   // nothing written for a cause that can heal (full disk, folder
               // missing, file held): tried again at every pass
};

// What became of the camera folder, each said once when it happens.
enum class FolderState {
    missing,    // no folder at the path
    unreadable, // a folder that cannot be read
    readable,   // readable again after one of the two above
    replaced,   // another folder stands at the path (a card or share mounted again)
};

// The automatic mode of the window and of `watch`: looks at the camera folder
// and hands each camera file that is new or changed, once it has settled, to
// a conversion, in name order, once per name unless the file changes. It
// keeps the listing, the settling, the retries, the once-only reports and
// the counts, and knows when to look again; the caller brings the clock (the
// time of each pass), the conversion, and the words.
class CameraWatch {
  public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        Clock::duration interval = std::chrono::seconds(1); // between two looks without events
        Clock::duration settle = std::chrono::seconds(1);   // unchanged this long before converting
        // The settle time where the folder raises no events (a network share,
        // FUSE): nothing then tells that a writer is still at work, so a
        // longer one may be wanted. The settle time above unless given.
        std::optional<Clock::duration> settleWithoutChanges{};
    };

    struct Callbacks {
        // Converts one camera file; `retry` when it failed before for a cause
        // that can heal, and that failure was already told.
        std::function<Converted(const std::filesystem::path& file, const std::string& name,
                                bool retry)>
            convert;
        // A folder, pipe or device named like a camera file: never read. Once per name.
        std::function<void(const std::string& name)> skipped;
        // The folder went, came back, or was replaced.
        std::function<void(FolderState state)> folder;
        // Converted although a writer still held it open, silent longer than
        // the limit: the camera may have died mid-file.
        std::function<void(const std::string& name)> convertedWhileOpen;
        // The folder is still missing or unreadable: once every kOutageReminder.
        std::function<void(FolderState state)> outageGoesOn{};
        // Who holds a file open for writing: writerOf unless given.
        std::function<Writer(const std::filesystem::path& file)> writer{};
        // A name of "*.cl" the lists leave out, and why: never converted. Once per name.
        std::function<void(const std::string& name, const std::string& why)> unconvertible{};
    };

    struct Counts {
        std::size_t written = 0;   // result files written
        std::size_t unchanged = 0; // result files that held the same bytes already
        std::size_t failed = 0;    // camera files whose last conversion wrote nothing
    };

    // A file still open for writing and silent this long is converted all the same.
    static constexpr Clock::duration kOpenWriterLimit = std::chrono::seconds(60);
    // A folder missing or unreadable is said again this often while it lasts.
    static constexpr Clock::duration kOutageReminder = std::chrono::hours(1);
    // With the folder's changes, the whole folder is still listed this often
    // in case one was lost (less often when a listing takes long).
    static constexpr Clock::duration kSafetyListing = std::chrono::seconds(30);

    // How the watch learns that the folder changed.
    enum class Waking {
        changes, // the folder's own changes where the system tells them, else a listing
        listing, // the whole folder listed at every pass (a single look, for scripts)
    };

    CameraWatch(std::filesystem::path folder, Timing timing, Callbacks callbacks, Waking waking);

    // Looks at the folder at `now` (the caller's clock) and converts what has
    // settled: the whole folder when due, otherwise only what changed.
    // `stop`, when set during the pass, ends it after the file in hand; the
    // pass then stays open until resume() ends it or another pass begins.
    void pass(Clock::time_point now, const volatile std::sig_atomic_t* stop = nullptr);
    // Goes on with the open pass at the file after the one it stopped on,
    // without looking at the folder again: a pass over a whole meeting run in
    // slices costs what one pass costs.
    void resume(const volatile std::sig_atomic_t* stop = nullptr);
    bool passOpen() const { return scan_.passOpen(); }

    // Waits for the folder's changes until the next pass is due or `stop` is
    // set. Passes are due one interval apart without changes; with them, as
    // soon as something changes or settles, and once an interval to check
    // that the same folder still stands at the path. `notAfter`: another
    // watcher of the same process (a followed event file) wants a look then.
    void wait(const volatile std::sig_atomic_t& stop,
              std::optional<Clock::time_point> notAfter = std::nullopt);

    // Another camera folder: what was handed over is kept.
    void setFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }

    // The lif folder changed: every camera file is to be converted again.
    void forgetAll();
    // The mode starts again after a pause: what was seen must settle anew.
    void restartSettling();

    // The folder's own changes are used (not a listing at every interval).
    bool usesChanges() const { return changes_->active(); }
    // The settle time in force: Timing's settle, or settleWithoutChanges
    // while the folder raises no events.
    Clock::duration settle() const { return scan_.settle(); }
    // Something waits for a coming pass: a change to read, a file settling,
    // held open or to retry. False once all is done: a pass then reads
    // nothing but the folder's identity until the folder changes.
    bool pending() const;
    // The names handed over, in name order (the shadow list).
    const std::vector<std::string>& handedOver() const { return scan_.handedOver(); }
    // Files seen but not yet settled (still being written), failed ones left out.
    std::vector<std::string> stillSettling() const;
    // The camera files as the last look saw them; nothing when the folder could not be read.
    const std::optional<CameraFolder>& listing() const { return listing_; }
    Counts counts() const {
        Counts counts = counts_;
        counts.failed = failed_.size();
        return counts;
    }

  private:
    void takeChanges(const FolderChanges::Batch& batch, Clock::time_point now);
    // `identity`: of the folder at the path, read at the start of the pass.
    bool lookAtFolder(Clock::time_point now, const std::optional<FolderIdentity>& identity);
    bool refresh();
    void settleAsTheFolderAllows();
    void forgetWhatLeft();
    Writer writerOf(const std::string& name) const;
    void reportSkipped();
    void sayUnconvertible(const std::string& name);
    std::vector<CameraFile> convertible(Clock::time_point now);
    AfterFile handOver(const CameraFile& file, const volatile std::sig_atomic_t* stop);

    std::filesystem::path folder_;
    Timing timing_;
    Callbacks callbacks_;
    Waking waking_;
    std::unique_ptr<FolderChanges> changes_;
    AutoScan scan_;
    std::optional<CameraFolder> listing_;
    std::optional<FolderIdentity> identity_; // of the folder the listing came from
    std::optional<FolderState> outage_;      // missing or unreadable, while it lasts
    Clock::time_point nextReminder_{};       // of the outage that lasts
    Clock::time_point nextListing_{};
    bool listingDue_ = true;
    bool scanDue_ = false;             // every file is to be looked at, changed or not
    std::vector<std::string> changed_; // names to read again at the next pass
    // Files the folder's changes saw written and not closed, with the time of
    // the last write: each is asked about once at the next pass.
    std::unordered_map<std::string, Clock::time_point> writers_;
    // Files a writer held when handed over, the changes not telling: since when.
    std::unordered_map<std::string, Clock::time_point> heldSince_;
    std::set<std::string> convertedOpen_; // told once per opening
    Clock::time_point now_{};             // of the pass under way
    std::set<std::string> retrying_;
    std::set<std::string> failed_;
    std::set<std::string> skipped_;
    Counts counts_; // written and unchanged; the failed files are failed_
};

} // namespace sibratarvel
