#pragma once

#include "paths/drive_map.h"

#include <QListWidget>
#include <string>

namespace sibratarvel {

// The files of a folder that match a name pattern, sorted without regard to
// case. A click on a file, or a selection made in code, raises fileClicked.
class FileList : public QListWidget {
    Q_OBJECT

  public:
    FileList(const DriveMap& drives, const QString& pattern, const QString& startFolder,
             QWidget* parent = nullptr);

    QString path() const { return QString::fromStdString(path_); }
    QString pattern() const { return pattern_; }

    // Moves to a Windows-form folder and reads it; no entry stays selected.
    // False, and the folder kept, when it does not exist or cannot be read.
    // Raises pathChanged only on a real change.
    bool setPath(const QString& path);

    // Reads the folder again; the selected name stays selected while it is there.
    bool refresh();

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
    bool read(const std::string& folder, const QString& keep);

    const DriveMap& drives_;
    QString pattern_;
    std::string path_;
};

} // namespace sibratarvel
