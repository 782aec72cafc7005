#pragma once

#include "app/folder_picker.h"
#include "files/folder_identity.h"
#include "paths/drive_map.h"

#include <QListWidget>
#include <filesystem>
#include <optional>
#include <string>

namespace sibratarvel {

// The files of a folder that match a name pattern, sorted without regard to
// case, as the model's folder picker lists them. A click on a file, or a
// selection made in code, raises fileClicked.
class FileList : public QListWidget {
    Q_OBJECT

  public:
    FileList(const DriveMap& drives, const QString& pattern, const QString& startFolder,
             QWidget* parent = nullptr);

    QString path() const { return QString::fromStdString(picker_.folder()); }
    QString pattern() const { return pattern_; }

    // Moves to a Windows-form folder and reads it; no entry stays selected.
    // False, and the folder kept, when it does not exist or cannot be read.
    // Raises pathChanged only on a real change.
    bool setPath(const QString& path);

    // Reads the folder again; the selected name stays selected while it is there.
    bool refresh();
    // The same, only when the folder's entries may have changed since it was
    // last read (another folder at the path, or another modification time):
    // a timer that refreshes a folder of thousands of files every second
    // then costs next to nothing while nothing changes.
    bool refreshIfChanged();

    // A file just written into the folder: its name takes its place in the
    // list without the folder being read again, so that a pass writing
    // thousands of files costs in proportion to them.
    void showFile(const QString& name);

    // The selected name; empty when none is.
    QString selectedName() const;

    // Selects the entry at `row` as the operator's click would, raising fileClicked.
    void selectRow(int row);

  signals:
    void pathChanged(const QString& path);
    void fileClicked(const QString& name);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The picker's names, with `keep` selected while it is among them.
    void showNames(const QString& keep);

    // What tells whether a folder's entries changed since it was read.
    struct FolderStamp {
        FolderIdentity identity;
        std::filesystem::file_time_type modified;
        bool operator==(const FolderStamp&) const = default;
    };
    std::optional<FolderStamp> stampOf(const std::string& folder) const;

    const DriveMap& drives_;
    QString pattern_;
    FolderPicker picker_;
    std::optional<FolderStamp> readAt_; // the folder as it stood when last read
};

} // namespace sibratarvel
