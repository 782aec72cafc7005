/*
 * Draws the picker's folder rows as a flat list, indented by depth, each item carrying its full
 * path. Double click and Enter meet in open, which goes through setPath as calls from code do.
 * setPath moves the picker first and redraws only once that has succeeded, so a refusal leaves the
 * list as it was.
 */
#include "widgets/pickers/folder_list.h"

#include "paths/windows_path.h"

#include <QKeyEvent>
#include <QStyle>

namespace sibratarvel {

namespace {

constexpr int kPathRole = Qt::UserRole;

} // namespace

FolderList::FolderList(const DriveMap& drives, const QString& startFolder, QWidget* parent)
    : QListWidget(parent), picker_(drives, "", startFolder.toStdString()) {
    // The style's own list frame vanishes on the window's black.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    showRows();
    connect(this, &QListWidget::itemClicked, this, &FolderList::entryClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open);
}

bool FolderList::setPath(const QString& path) {
    const auto text = path.toStdString();
    const auto before = picker_.folder();
    const auto drive = driveOnly(text);
    // A bare "D:" goes to chooseDrive, which picks the folder itself; "D:\Meet" goes to openFolder
    // as it stands.
    if ((drive ? picker_.chooseDrive(*drive) : picker_.openFolder(text)) !=
        FolderPicker::Outcome::shown) {
        return false;
    }
    showRows();
    if (picker_.folder() != before) {
        emit pathChanged(this->path());
    }
    return true;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::showRows() {
    clear();
    const auto openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const auto closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const auto& row : picker_.folderRows()) {
        // Three spaces a level: depth 2 is indented by six. Given this as parent, the item appends
        // itself to the list.
        auto* item = new QListWidgetItem(row.open ? openIcon : closedIcon,
                                         QString(static_cast<qsizetype>(row.depth) * 3, ' ') +
                                             QString::fromStdString(row.name),
                                         this);
        item->setData(kPathRole, QString::fromStdString(row.path));
    }
    setCurrentRow(static_cast<int>(picker_.currentRow()));
}

void FolderList::open(QListWidgetItem* item) {
    // Copied out first: a successful setPath clears the list and deletes item with it.
    const auto target = item->data(kPathRole).toString();
    if (!setPath(target)) {
        emit openFailed(target);
    }
}

} // namespace sibratarvel
