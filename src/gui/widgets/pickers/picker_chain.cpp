/*
 * Ties a drive list, a folder list, an optional file list and a label together through their
 * signals. A drive change moves the folder list, whose move takes the file list along and then
 * goes out as folderChanged. Text for the label goes through show(), which also raises chosen;
 * showWanted is the exception and leaves chosen alone. files_ is null when the setup names no file
 * list, and code that also runs without one tests it first.
 */
#include "widgets/pickers/picker_chain.h"

#include "helpers/window_colours.h"
#include "widgets/pickers/drive_list.h"
#include "widgets/pickers/file_list.h"
#include "widgets/pickers/folder_list.h"

#include <QGridLayout>
#include <QLabel>

namespace sibratarvel {

namespace {

QString onScreen(const std::string& text) {
    return QString::fromStdString(text);
}

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

PickerChain::PickerChain(const DriveMap& drives, const QString& startFolder, const Setup& setup,
                         QWidget* parent)
    : QObject(parent),
      drive_(named(new DriveList(drives, startFolder.left(2), parent), setup.drive)),
      folder_(named(new FolderList(drives, startFolder, parent), setup.folder)),
      files_(
          setup.files == nullptr
              ? nullptr
              : named(new FileList(drives, setup.kind.pattern, startFolder, parent), setup.files)),
      label_(named(new QLabel(parent), setup.label)), shows_(setup.kind.shows),
      rereadFiles_(setup.rereadFiles), restore_(setup.restore) {
    label_->setFrameShape(QFrame::Panel);
    label_->setFrameShadow(QFrame::Sunken);
    // A long path is cut at the edge instead of widening the window.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    // Connected once the lists stand on their start folder, so the label starts empty.
    connect(drive_, &DriveList::driveNotReady, this, &PickerChain::driveNotReady);
    // The folder list gets the bare drive, such as "D:", and so returns to the folder it last
    // showed there. If that fails, the drive list stays on the new drive while the folders stay on
    // the old one.
    connect(drive_, &DriveList::driveChanged, this, [this](const QString& drive) {
        if (!folder_->setPath(drive)) {
            emit driveUnreadable(drive);
        }
    });
    connect(folder_, &FolderList::openFailed, this, &PickerChain::folderUnreadable);
    connect(folder_, &FolderList::pathChanged, this, &PickerChain::onFolderChanged);
    if (files_ == nullptr) {
        return;
    }
    if (rereadFiles_) {
        connect(folder_, &FolderList::entryClicked, files_, &FileList::refresh);
    }
    connect(files_, &FileList::pathChanged, this, [this](const QString& path) {
        // With Label::folder the label is written by onFolderChanged; writing it here too would
        // raise chosen twice for one move.
        if (shows_ != Label::folder) {
            show(onScreen(labelText(shows_, path.toStdString())));
        }
    });
    connect(files_, &FileList::fileClicked, this, &PickerChain::onFileClicked);
}

void PickerChain::fillFrame() {
    auto* grid = new QGridLayout(label_->parentWidget());
    grid->addWidget(drive_, 0, 0);
    grid->addWidget(folder_, 1, 0);
    if (files_ != nullptr) {
        grid->addWidget(files_, 0, 1, 2, 1);
    }
    grid->addWidget(label_, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The lists share what height the window has, down to two lines and a
    // half each, so that the window fits a small or much scaled screen.
    folder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    folder_->setMinimumHeight(48);
    if (files_ != nullptr) {
        files_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    }
}

std::optional<RestoreFailure> PickerChain::restore(const QString& folder) {
    using Step = RestoreFailure::Step;
    const auto refused = [](Step step, const QString& place) {
        return std::optional<RestoreFailure>(RestoreFailure{step, place.toStdString()});
    };
    if (restore_ == Restore::givenDrive) {
        // The file list goes first, so when the folder list moves and onFolderChanged hands it the
        // same folder, it is already there and raises no second pathChanged.
        if ((files_ != nullptr && !files_->setPath(folder)) || !folder_->setPath(folder)) {
            return refused(Step::folder, folder);
        }
        // The drive comes after the folder: its driveChanged sends "D:" back to the folder list,
        // which then reopens the folder just set. Setting the drive first would lead through an
        // older folder of that drive.
        if (!drive_->setDrive(folder.left(2))) {
            return refused(Step::drive, folder.left(2));
        }
    } else {
        // A file list that cannot follow does not stop this branch: onFolderChanged reports it
        // through folderUnreadable and the restore goes on.
        if (!folder_->setPath(folder)) {
            return refused(Step::folder, folder);
        }
        const QString drive = folder_->path().left(2);
        if (!drive_->setDrive(drive)) {
            return refused(Step::drive, drive);
        }
    }
    if (files_ != nullptr && rereadFiles_) {
        files_->refresh();
    }
    // Lists already on the saved folder raise no change; the label shows it all the same.
    const QString shown = files_ == nullptr ? folder_->path() : files_->path();
    show(onScreen(labelText(shows_, shown.toStdString())));
    return std::nullopt;
}

void PickerChain::showWanted(const std::optional<QString>& label) {
    if (!label) {
        // Only the colours go; the text stays until show() writes the next one.
        label_->setStyleSheet({});
        return;
    }
    label_->setText(*label);
    label_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; }")
            .arg(qtColour(colours::window).name(), qtColour(colours::stateAmber).name()));
}

QString PickerChain::savedFolder() const {
    // The two lists can stand on different folders after the file list refused to follow.
    return files_ != nullptr && restore_ == Restore::givenDrive ? files_->path() : folder_->path();
}

void PickerChain::show(const QString& text) {
    label_->setText(text);
    emit chosen(text);
}

void PickerChain::onFolderChanged(const QString& path) {
    if (files_ != nullptr && !files_->setPath(path)) {
        // The file list then keeps its former folder, yet the label and folderChanged still follow
        // the folder list.
        emit folderUnreadable(path);
    }
    if (shows_ == Label::folder) {
        show(path);
    }
    emit folderChanged(path);
}

void PickerChain::onFileClicked(const QString& name) {
    if (shows_ != Label::folder) {
        show(onScreen(labelAfterClick(shows_, files_->path().toStdString(), name.toStdString())));
    }
    emit fileClicked(name);
}

} // namespace sibratarvel
