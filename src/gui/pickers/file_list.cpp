/*
 * Lists the files of one folder that match a fixed pattern and reports the operator's choice by
 * signal. setPath and refresh both go through read, which replaces the entries only once the
 * folder has been listed, so a failed move leaves folder and list as they were. Clicks, keys that
 * move the selection and selectRow raise fileClicked; refresh restores the selection silently.
 */
#include "pickers/file_list.h"

#include "files/folder_listing.h"
#include "paths/windows_path.h"

#include <QKeyEvent>

namespace sibratarvel {

FileList::FileList(const DriveMap& drives, const QString& pattern, const QString& startFolder,
                   QWidget* parent)
    : QListWidget(parent), drives_(drives), pattern_(pattern) {
    // The style's own list frame vanishes on the window's black.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Nobody can be connected yet, so the pathChanged raised here goes unheard; the creator has to
    // ask path() instead.
    setPath(startFolder);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
}

bool FileList::setPath(const QString& path) {
    const auto folder = normalizeWindowsPath(path.toStdString());
    if (!folder || !drives_.isReady(folder->substr(0, 2)) || !read(*folder, {})) {
        return false;
    }
    // The same folder has still been read again and has lost its selection; only the signal is
    // withheld.
    if (*folder == path_) {
        return true;
    }
    path_ = *folder;
    emit pathChanged(this->path());
    return true;
}

bool FileList::refresh() {
    // path_ stays empty until a first setPath succeeds, so until then there is no folder to read
    // again.
    return !path_.empty() && read(path_, selectedName());
}

QString FileList::selectedName() const {
    const auto* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::selectRow(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    setCurrentRow(row);
    emit fileClicked(item(row)->text());
}

void FileList::keyPressEvent(QKeyEvent* event) {
    // Moving the selection with the keys is a click on the new entry.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem()) {
        emit fileClicked(currentItem()->text());
    }
}

bool FileList::read(const std::string& folder, const QString& keep) {
    const auto host = drives_.toHost(folder);
    const auto names = host ? listMatchingFiles(*host, pattern_.toStdString()) : std::nullopt;
    if (!names) {
        return false;
    }
    clear();
    for (const auto& name : *names) {
        addItem(QString::fromStdString(name));
    }
    setCurrentRow(-1);
    if (!keep.isEmpty()) {
        const auto found = findItems(keep, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty()) {
            setCurrentItem(found.first());
        }
    }
    return true;
}

} // namespace sibratarvel
