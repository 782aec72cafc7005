#pragma once

#include "app/folder_picker.h"
#include "app/settings_session.h"
#include "paths/drive_map.h"

#include <QObject>
#include <QString>
#include <optional>

class QLabel;

namespace sibratarvel {

class DriveList;
class FileList;
class FolderList;

// One pick of a folder, and of a file in it: a drive list, the folder list of
// that drive, a file list of that folder where files are picked, and the
// label that shows the choice. The lists follow each other as the operator's
// own changes would, whether the operator or code changes them.
class PickerChain : public QObject {
    Q_OBJECT

  public:
    // What the label shows: the model's rule.
    using Label = PickerLabel;

    // How restore() sets the lists, as each settings field has always been applied.
    enum class Restore {
        // The file list, the folder list, then the drive the given folder names.
        givenDrive,
        // The folder list, then the drive of the folder it reports; the files follow it.
        reportedDrive,
    };

    struct Setup {
        ChainPicker kind;  // its files' pattern and what its label shows: chainPicker()
        const char* drive; // objectName of each control, which tests and settings know
        const char* folder;
        const char* label;
        const char* files = nullptr; // no file list
        // The files arrive from outside: a single click on a folder entry re-reads
        // them, and so does the end of a restore.
        bool rereadFiles = false;
        Restore restore = Restore::givenDrive;
    };

    // The controls are made children of `parent`, on the drive and folder
    // `startFolder`, with an empty label.
    PickerChain(const DriveMap& drives, const QString& startFolder, const Setup& setup,
                QWidget* parent);

    DriveList* drive() const { return drive_; }
    FolderList* folder() const { return folder_; }
    FileList* files() const { return files_; }
    QLabel* label() const { return label_; }

    // Lays the chain out over its parent frame: the drive list above the
    // folder list on the left, the file list on the right, the label along
    // the bottom.
    void fillFrame();

    // Sets a saved folder, then its drive, and shows the folder on the label;
    // stops at the first list that refuses, keeping what was set before.
    std::optional<RestoreFailure> restore(const QString& folder);

    // The label on a folder the settings asked for that is not there, in
    // amber; nothing: the label as the chain shows it.
    void showWanted(const std::optional<QString>& label);

    // The folder a settings line keeps: that of the list restore() sets first.
    QString savedFolder() const;

  signals:
    // The operator chose a drive that is not ready; the drive list went back.
    void driveNotReady(const QString& drive);
    // The folder list could not move to the drive just chosen.
    void driveUnreadable(const QString& drive);
    // A folder the operator opened, or the file list was to follow, cannot be read.
    void folderUnreadable(const QString& path);
    // The folder list moved, after the rest of the chain followed it.
    void folderChanged(const QString& path);
    // A file was clicked or selected in code, after the label showed it.
    void fileClicked(const QString& name);
    // The label shows a new choice: what the meeting's state takes from this chain.
    void chosen(const QString& text);

  private:
    void show(const QString& text);
    void onFolderChanged(const QString& path);
    void onFileClicked(const QString& name);

    DriveList* drive_;
    FolderList* folder_;
    FileList* files_;
    QLabel* label_;
    Label shows_;
    bool rereadFiles_;
    Restore restore_;
};

} // namespace sibratarvel
