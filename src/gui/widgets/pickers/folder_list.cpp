#include "widgets/pickers/folder_list.h"

#include "files/folder_listing.h"
#include "paths/folder_text.h"
#include "paths/windows_path.h"

#include <QKeyEvent>
#include <QStyle>

namespace sibratarvel {

namespace {

constexpr int kPathRole = Qt::UserRole;

} // namespace

FolderList::FolderList(const DriveMap& drives, const QString& startFolder, QWidget* parent)
    : QListWidget(parent), drives_(drives) {
    // The style's own list frame vanishes on the window's black.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setPath(startFolder);
    connect(this, &QListWidget::itemClicked, this, &FolderList::entryClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open);
}

bool FolderList::setPath(const QString& path) {
    const auto text = path.toStdString();
    auto folder = normalizeWindowsPath(text);
    bool shown = false;
    if (const auto drive = driveOnly(text)) {
        // The folder last shown on that drive, unless it has gone meanwhile: then its root.
        const auto last = lastOnDrive_.find(*drive);
        if (last != lastOnDrive_.end() && drives_.isReady(*drive) && show(last->second)) {
            folder = last->second;
            shown = true;
        }
    }
    if (!folder || !drives_.isReady(folder->substr(0, 2)) || !(shown || show(*folder))) {
        return false;
    }
    lastOnDrive_[folder->substr(0, 2)] = *folder;
    if (*folder == path_) {
        return true;
    }
    path_ = *folder;
    emit pathChanged(this->path());
    return true;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

bool FolderList::show(const std::string& folder) {
    const auto host = drives_.toHost(folder);
    const auto subfolders = host ? listSubfolders(*host) : std::nullopt;
    if (!subfolders) {
        return false;
    }
    clear();
    const auto openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const auto closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto chain = folderChain(folder);
    const auto indent = [](std::size_t depth) {
        return QString(static_cast<qsizetype>(depth) * 3, ' ');
    };
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
        const auto names = folderNames(chain[depth]);
        const auto label = depth == 0 ? chain[depth] : names.back();
        auto* item =
            new QListWidgetItem(openIcon, indent(depth) + QString::fromStdString(label), this);
        item->setData(kPathRole, QString::fromStdString(chain[depth]));
    }
    setCurrentRow(count() - 1);
    for (const auto& name : *subfolders) {
        auto* item = new QListWidgetItem(closedIcon,
                                         indent(chain.size()) + QString::fromStdString(name), this);
        item->setData(kPathRole, QString::fromStdString(filePath(folder, name)));
    }
    return true;
}

void FolderList::open(QListWidgetItem* item) {
    const auto target = item->data(kPathRole).toString();
    if (!setPath(target)) {
        emit openFailed(target);
    }
}

} // namespace sibratarvel
