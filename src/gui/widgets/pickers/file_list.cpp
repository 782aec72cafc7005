#include "widgets/pickers/file_list.h"

#include "files/folder_listing.h"
#include "paths/windows_path.h"

#include <QKeyEvent>

namespace sibratarvel {

FileList::FileList(const DriveMap& drives, const QString& pattern, const QString& startFolder,
                   QWidget* parent)
    : QListWidget(parent), drives_(drives), pattern_(pattern),
      picker_(drives, pattern.toStdString(), startFolder.toStdString()) {
    // The style's own list frame vanishes on the window's black.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One line per name: the list measures one row, not the text of every
    // name of a meeting's folder at each file written into it.
    setUniformItemSizes(true);
    readAt_ = stampOf(picker_.folder());
    showNames({});
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
}

bool FileList::setPath(const QString& path) {
    // Taken before the listing: a change during it shows as a new stamp.
    const auto folder = normalizeWindowsPath(path.toStdString());
    const auto stamp = folder ? stampOf(*folder) : std::nullopt;
    const auto before = picker_.folder();
    switch (picker_.openFolder(path.toStdString())) {
    case FolderPicker::Outcome::shown:
        break;
    case FolderPicker::Outcome::unreadable:
        readAt_.reset();
        return false;
    case FolderPicker::Outcome::notReady:
        return false;
    }
    readAt_ = stamp;
    showNames({});
    if (picker_.folder() != before) {
        emit pathChanged(this->path());
    }
    return true;
}

bool FileList::refresh() {
    const auto stamp = stampOf(picker_.folder());
    const bool chosen = !selectedName().isEmpty();
    const auto edits = picker_.refreshFiles();
    if (!edits) {
        readAt_.reset();
        return false;
    }
    readAt_ = stamp;
    // Row by row: the file chosen stays chosen while it is there, and a
    // meeting's folder with one file more costs one row.
    for (const auto& edit : *edits) {
        const int row = static_cast<int>(edit.row);
        if (edit.kind == FolderPicker::FileEdit::Kind::removed) {
            delete takeItem(row);
        } else {
            insertItem(row, QString::fromStdString(edit.name));
        }
    }
    if (!chosen || selectedName().isEmpty()) {
        setCurrentRow(-1);
    }
    return true;
}

bool FileList::refreshIfChanged() {
    if (readAt_) {
        // A time stamp of the last two seconds may yet be followed by a
        // change within the same tick of a coarse clock (FAT): read again.
        const auto stamp = stampOf(picker_.folder());
        if (stamp && *stamp == *readAt_ &&
            std::filesystem::file_time_type::clock::now() - stamp->modified >
                std::chrono::seconds(2)) {
            return true;
        }
    }
    return refresh();
}

std::optional<FileList::FolderStamp> FileList::stampOf(const std::string& folder) const {
    const auto host = folder.empty() ? std::nullopt : drives_.toHost(folder);
    if (!host) {
        return std::nullopt;
    }
    const auto identity = folderIdentity(*host);
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(*host, ec);
    if (!identity || ec) {
        return std::nullopt;
    }
    return FolderStamp{*identity, modified};
}

void FileList::showFile(const QString& name) {
    if (const auto at = picker_.addFile(name.toStdString())) {
        insertItem(static_cast<int>(*at), name);
    }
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

void FileList::showNames(const QString& keep) {
    clear();
    for (const auto& name : picker_.files()) {
        addItem(QString::fromStdString(name));
    }
    setCurrentRow(-1);
    if (!keep.isEmpty()) {
        const auto found = findItems(keep, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty()) {
            setCurrentItem(found.first());
        }
    }
}

} // namespace sibratarvel
