#pragma once

#include "scan/camera_folder.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sibratarvel {

// What the caller of a hand-over wants next: the command line stops a pass
// after the file in hand when it is asked to end.
enum class AfterFile { goOn, stop };

// The automatic mode's detection of new camera files by position. `fichier2`
// is the file list, `list2` the shadow list, both in lessIgnoringCase order.
// N = the size of `fichier2` is read once; at each position i < N: nothing when
// both lists now hold as many names, nothing when the names at i are equal
// (a position past the end of `list2` reads as empty), else the name enters
// `list2` at its sorted place and `handOver(i)` is called.
void scanByPosition(const std::vector<std::string>& fichier2, std::vector<std::string>& list2,
                    const std::function<AfterFile(std::size_t)>& handOver);

// The automatic mode's memory across passes (`List2`), shared by the window's
// timer and the command-line watcher. Each pass first forgets the names that
// left the folder and those whose file changed since it was handed over, so a
// removed or renamed file never shifts the positions into converting the same
// file again, and a result read while the camera was still writing it is
// converted again once the camera has finished; then it scans by position.
class AutoScan {
  public:
    using Convert = std::function<AfterFile(const CameraFile&)>;

    // `folder` as readCameraFolder lists it. Each new or changed file is
    // handed to `convert` in name order, after its name entered `List2`, so a
    // file whose conversion failed is not attempted again until it changes.
    void pass(const std::vector<CameraFile>& folder, const Convert& convert);

    // The lif folder changed: every camera file is to be converted again.
    void forgetAll();

    const std::vector<std::string>& list2() const { return list2_; }

  private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
        bool operator==(const Stamp&) const = default;
    };

    void forgetRemovedAndChanged(const std::vector<CameraFile>& folder);

    std::vector<std::string> list2_;
    std::unordered_map<std::string, Stamp> handedOver_; // size and time when handed over
};

} // namespace sibratarvel
