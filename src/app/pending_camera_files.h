#pragma once

#include "paths/drive_map.h"
#include "scan/camera_folder.h"

#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>

namespace sibratarvel {

// The camera files that arrived, or that the camera rewrote, since the
// automatic mode stopped and that no conversion has taken since, so that
// nothing piles up unseen while the mode is off. The folder is listed only
// while counting, every few seconds, and less often when listing it is slow,
// so that a folder of a whole meeting costs little. The view's timer asks
// for each count at interval().
class PendingCameraFiles {
  public:
    explicit PendingCameraFiles(const DriveMap& drives) : drives_(drives) {}

    // The mode stopped: what `folder` (Windows form) holds now is known, and
    // counting starts at 0, or at the files `waiting` names.
    void start(const std::string& folder,
               const std::function<bool(const std::string& name)>& waiting = {});
    // The mode runs, and converts what arrives: counting ends.
    void stop();
    // `cameraFile` (full path, Windows form) was converted by hand: as it is
    // now, it no longer counts.
    void converted(const std::string& cameraFile);
    // Counts in `folder`, the camera folder now; another folder than the
    // one known starts the count again. True when the count changed.
    bool count(const std::string& folder);

    bool counting() const { return counting_; }
    int pending() const { return pending_; }
    // When to count next.
    std::chrono::milliseconds interval() const { return interval_; }

  private:
    std::unordered_map<std::string, FileStamp> list();

    const DriveMap& drives_;
    bool counting_ = false;
    std::string folder_;
    std::unordered_map<std::string, FileStamp> known_; // name -> stamp
    int pending_ = 0;
    std::chrono::milliseconds interval_{3000};
};

} // namespace sibratarvel
