#pragma once

#include "app/folder_picker.h"
#include "paths/drive_map.h"

#include <QListWidget>

namespace sibratarvel {

// A folder and its place in the tree, as the model's folder picker gives
// them: the folders from the drive root down to it, then its sub-folders. A
// double click (or Enter) opens an entry; a single click only highlights it.
class FolderList : public QListWidget {
    Q_OBJECT

  public:
    FolderList(const DriveMap& drives, const QString& startFolder, QWidget* parent = nullptr);

    // Windows form, no trailing backslash except at a drive root.
    QString path() const { return QString::fromStdString(picker_.folder()); }

    // Moves to a Windows-form folder, or, given a drive alone ("D:"), to the
    // folder this list last showed on that drive (its root the first time).
    // False, and the folder kept, when the folder does not exist, cannot be
    // read or its drive is not ready. Raises pathChanged only on a real change.
    bool setPath(const QString& path);

  signals:
    void pathChanged(const QString& path);
    void entryClicked();
    // The operator opened an entry that could no longer be read.
    void openFailed(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showRows();
    void open(QListWidgetItem* item);

    FolderPicker picker_;
};

} // namespace sibratarvel
