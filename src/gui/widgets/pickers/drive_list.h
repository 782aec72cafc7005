#pragma once

#include "paths/drive_map.h"

#include <QComboBox>

namespace sibratarvel {

// The drives of the drive map; holds the chosen drive ("C:").
class DriveList : public QComboBox {
    Q_OBJECT

  public:
    DriveList(const DriveMap& drives, const QString& startDrive, QWidget* parent = nullptr);

    QString drive() const { return drive_; }

    // Chooses the drive named by "D:" (any case). False, and the drive kept,
    // when the text names no drive or the drive is not ready. Raises
    // driveChanged only when the drive really changes.
    bool setDrive(const QString& drive);

  signals:
    void driveChanged(const QString& drive);
    // The operator chose a drive that is not ready; the list went back.
    void driveNotReady(const QString& drive);

  private:
    void onActivated(int index);
    void showDrive();

    const DriveMap& drives_;
    QString drive_;
};

} // namespace sibratarvel
