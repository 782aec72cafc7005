#include "widgets/pickers/file_list.h"

#include <QKeyEvent>

namespace sibratarvel {

void applyEdits(QListWidget* list, const std::vector<FolderPicker::FileEdit>& edits) {
    for (const auto& edit : edits) {
        const int row = static_cast<int>(edit.row);
        if (edit.kind == FolderPicker::FileEdit::Kind::removed) {
            delete list->takeItem(row);
        } else {
            list->insertItem(row, QString::fromStdString(edit.name));
        }
    }
}

FileList::FileList(const DriveMap& drives, const QString& pattern, const QString& startFolder,
                   QWidget* parent)
    : QListWidget(parent), pattern_(pattern),
      picker_(drives, pattern.toStdString(), startFolder.toStdString()) {
    // The style's own list frame vanishes on the window's black.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One line per name: the list measures one row, not the text of every
    // name of a meeting's folder at each file written into it.
    setUniformItemSizes(true);
    showNames({});
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
}

bool FileList::setPath(const QString& path) {
    const auto before = picker_.folder();
    if (picker_.openFolder(path.toStdString()) != FolderPicker::Outcome::shown) {
        return false;
    }
    showNames({});
    if (picker_.folder() != before) {
        emit pathChanged(this->path());
    }
    return true;
}

bool FileList::refresh() {
    return apply(picker_.refreshFiles());
}

bool FileList::refreshIfChanged() {
    return apply(picker_.refreshChangedFiles());
}

bool FileList::apply(const std::optional<std::vector<FolderPicker::FileEdit>>& edits) {
    const bool chosen = !selectedName().isEmpty();
    if (!edits) {
        return false;
    }
    // Row by row: the file chosen stays chosen while it is there.
    applyEdits(this, *edits);
    if (!chosen || selectedName().isEmpty()) {
        setCurrentRow(-1);
    }
    return true;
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
