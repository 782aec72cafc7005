/*
 * Offers the drives of the map in a combo box and keeps the one in force in drive_. A pick by the
 * operator and a call from code both pass through setDrive, which refuses a drive that is not
 * ready, moves the box to the drive it accepts and announces a real change.
 */
#include "widgets/pickers/drive_list.h"

#include "paths/path_text.h"
#include "paths/windows_path.h"

namespace sibratarvel {

DriveList::DriveList(const DriveMap& drives, const QString& startDrive, QWidget* parent)
    : QComboBox(parent), drives_(drives), drive_(startDrive) {
    for (const auto& drive : drives.drives()) {
        addItem(QString::fromStdString(drive), QString::fromStdString(drive));
        // Where the drive lies on this machine, for the operator who wonders.
        const auto root = drives.toHost(drive + "\\");
        setItemData(count() - 1, QString::fromStdString(utf8Text(*root)), Qt::ToolTipRole);
    }
    showDrive();
    connect(this, &QComboBox::activated, this, &DriveList::onActivated);
}

bool DriveList::setDrive(const QString& drive) {
    const auto letter = driveOnly(drive.toStdString());
    if (!letter || !drives_.isReady(*letter)) {
        return false;
    }
    const auto chosen = QString::fromStdString(*letter);
    if (chosen == drive_) {
        return true;
    }
    drive_ = chosen;
    showDrive();
    emit driveChanged(drive_);
    return true;
}

void DriveList::onActivated(int index) {
    const auto chosen = itemData(index).toString();
    // The box already shows the pick when activated arrives, so a refusal has to put it back on
    // drive_.
    if (!setDrive(chosen)) {
        showDrive();
        emit driveNotReady(chosen);
    }
}

void DriveList::showDrive() {
    setCurrentIndex(findData(drive_));
}

} // namespace sibratarvel
