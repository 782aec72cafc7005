#pragma once

#include "paths/drive_map.h"
#include "scan/camera_folder.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <unordered_map>

class QTimer;

namespace sibratarvel {

// The camera files that arrived, or that the camera rewrote, since the
// automatic mode stopped and that no conversion has taken since, so that
// nothing piles up unseen while the mode is off. The folder is listed only
// while counting, every few seconds, and less often when listing it is slow,
// so that a folder of a whole meeting costs little.
class PendingCameraFiles : public QObject {
    Q_OBJECT

  public:
    // `folder` gives the camera folder (Windows form) as the file list shows it now.
    PendingCameraFiles(const DriveMap& drives, std::function<QString()> folder, QObject* parent);

    // The mode stopped: what the folder holds now is known, and counting starts at 0.
    void start();
    // The mode runs, and converts what arrives: counting ends.
    void stop();
    // `cameraFile` (full path, Windows form) was converted by hand: as it is
    // now, it no longer counts.
    void converted(const QString& cameraFile);

    int count() const { return count_; }

  signals:
    void counted(int pending);

  private:
    void countNow();
    std::unordered_map<std::string, FileStamp> listKnown(int* elapsedMs) const;

    const DriveMap& drives_;
    std::function<QString()> folder_;
    QTimer* timer_;
    QString knownFolder_;
    std::unordered_map<std::string, FileStamp> known_; // name -> stamp
    int count_ = 0;
};

} // namespace sibratarvel
