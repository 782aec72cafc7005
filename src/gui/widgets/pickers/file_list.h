#pragma once

#include "app/folder_picker.h"
#include "paths/drive_map.h"

#include <QListWidget>
#include <optional>
#include <string>

namespace sibratarvel {

// Applies the edits in turn: a list of thousands of rows with one more costs one row.
void applyEdits(QListWidget* list, const std::vector<FolderPicker::FileEdit>& edits);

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
    // The same, for what changed since the folder was last read
    // (FolderPicker::refreshChangedFiles): a timer that refreshes a folder of
    // thousands of files every second then costs next to nothing while
    // nothing changes, and one file when one came.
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

    // The picker's edits applied row by row; false when the folder could not be read.
    bool apply(const std::optional<std::vector<FolderPicker::FileEdit>>& edits);

    QString pattern_;
    FolderPicker picker_;
};

} // namespace sibratarvel
