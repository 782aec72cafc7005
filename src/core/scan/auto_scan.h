#pragma once

#include "scan/camera_folder.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sibratarvel {

// What the caller of a hand-over wants next.
enum class AfterFile {
    goOn,
    // The conversion failed on the output side (folder missing, disk full,
    // permission): hand the file over again at the next pass.
    retryLater,
    // The command line stops a pass after the file in hand when it is asked to end.
    stop,
};

// The automatic mode's detection of new camera files by position. `listed` is
// the file list (the window's `Fichier2`), `handedOver` the shadow list
// (`List2`), both in lessIgnoringCase order. N = the size of `listed` is read
// once; at each position i < N: nothing when both lists now hold as many
// names, nothing when the names at i are equal (a position past the end of
// `handedOver` reads as empty), else the name enters `handedOver` at its
// sorted place and `handOver(i)` is called. Starts at position `from`; the
// position to go on from when a hand-over asked to stop, else N.
std::size_t scanByPosition(const std::vector<std::string>& listed,
                           std::vector<std::string>& handedOver,
                           const std::function<AfterFile(std::size_t)>& handOver,
                           std::size_t from = 0);

// The automatic mode's memory across passes (`List2`), shared by the window's
// timer and the command-line watcher. Each pass first forgets the names that
// left the folder and those whose file changed since it was handed over, so a
// removed or renamed file never shifts the positions into converting the same
// file again, and a file rewritten after its conversion is converted again.
// A file is handed over only once it has settled: unchanged for the settle
// time, so that a file the camera is still writing never reaches TARVEL.
class AutoScan {
  public:
    using Clock = std::chrono::steady_clock;
    using Convert = std::function<AfterFile(const CameraFile&)>;

    explicit AutoScan(Clock::duration settle = Clock::duration::zero()) : settle_(settle) {}

    // `folder` as readCameraFolder lists it, looked at `now`. Each new or
    // changed file that has settled is handed to `convert` in name order,
    // after its name entered `List2`, so a file whose conversion failed is not
    // attempted again until it changes, unless `convert` asks for a retry.
    // A pass that `convert` stops stays open: resume() goes on with it at the
    // next file, without looking at the folder again, so that a pass over a
    // whole meeting can be run in slices at the cost of one. A new pass,
    // forgetAll() and restartSettling() end the open one first. True when
    // the pass is over.
    bool pass(const std::vector<CameraFile>& folder, Clock::time_point now, const Convert& convert);
    bool resume(const Convert& convert);
    bool passOpen() const { return open_.has_value(); }
    // Ends the open pass where it stands; what it did not reach waits for the next.
    void closePass();

    // The folder's changes came or went: files settle this long from now on.
    void setSettle(Clock::duration settle) { settle_ = settle; }
    Clock::duration settle() const { return settle_; }

    // The lif folder changed: every camera file is to be converted again.
    void forgetAll();

    // The mode starts again after a pause: what was seen before must settle anew.
    void restartSettling();

    // When a pass next has something to hand over, unless the folder changes
    // first: the earliest moment a file seen settles, or `retryAfter` after a
    // pass that asked for a retry. Nothing when no file waits.
    std::optional<Clock::time_point> nextDue(Clock::duration retryAfter) const;

    const std::vector<std::string>& handedOver() const { return handedOver_; }
    // Some file is seen and not handed over yet.
    bool waiting() const { return !settling_.empty(); }
    // Files seen but not yet settled.
    std::vector<std::string> settling() const;

  private:
    struct Seen {
        FileStamp stamp;
        Clock::time_point since;
        bool settled = false; // known finished already: a retry, or a new lif folder
    };

    void forgetRemovedAndChanged(const std::vector<CameraFile>& folder);
    std::vector<std::size_t> settled(const std::vector<CameraFile>& folder, Clock::time_point now);

    // A pass stopped before its end: the files it found ready, where it stands.
    struct OpenPass {
        Clock::time_point now;
        std::vector<CameraFile> files;
        std::vector<std::string> names;
        std::size_t next = 0;
        std::vector<std::string> retries; // handed over and to be handed over again
    };

    Clock::duration settle_;
    std::optional<OpenPass> open_;
    std::vector<std::string> handedOver_;
    std::unordered_map<std::string, FileStamp> stampsHandedOver_; // the stamp when handed over
    std::unordered_map<std::string, Seen> settling_;              // not handed over yet
};

} // namespace sibratarvel
