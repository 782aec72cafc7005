#pragma once

#include "app/folder_picker.h"
#include "app/settings_session.h"
#include "window_kit.h"

#include <optional>
#include <string>
#include <windows.h>

namespace sibratarvel::win {

// One picker chain drawn with Win32 controls: a drive list, a folder list,
// a file list where files are picked, and the label that shows the choice.
// The model keeps the rules; this only draws it and reads the operator's picks.
class PickerView {
  public:
    struct Ids {
        int drive, folder, label;
        std::optional<int> files;
    };

    // What the operator's act on the picker did.
    struct Act {
        enum Kind {
            none,       // not this picker's, or nothing to do
            moved,      // the picker shows another folder
            fileChosen, // a file was clicked: file() names it
            notReady,   // the drive chosen is not ready: place() names it
            unopened,   // the folder cannot be opened: place() names it
        } kind = none;
        std::string place;
    };

    PickerView(const DriveMap& drives, std::string pattern, const std::string& startFolder, Ids ids,
               PickerLabel shows);

    // The controls are children of `parent`, made in its Tab order by its builder.
    void attach(HWND parent) { parent_ = parent; }
    const Ids& ids() const { return ids_; }
    bool owns(int id) const;

    // A WM_COMMAND of one of the picker's controls.
    Act command(int id, int code);
    // Enter in the folder list opens the folder chosen, as a double click does.
    Act openChosenFolder();

    // A saved folder given back, as the settings line and the options file do.
    std::optional<RestoreFailure> restore(const std::string& folder);
    // The files listed again, if the folder changed since they were read.
    void refreshIfChanged();
    // The files listed again whatever.
    void refresh();
    // The file `name` just written takes its place, the folder not read again.
    void addFile(const std::string& name);
    // The file `name` selected, as the picker's own choice shows it; false when not listed.
    bool selectFile(const std::string& name);
    // The first file chosen, as a click on it.
    Act chooseFirstFile();

    const FolderPicker& model() const { return model_; }
    // What the label shows now.
    const std::string& labelText() const { return label_; }
    // The full path of the file last clicked.
    const std::string& file() const { return file_; }
    const std::string& fileName() const { return fileName_; }

    // Draws the whole picker as the model stands.
    void show();

    // The label on a folder the settings asked for that is not there, in
    // amber; nothing: the label on the folder shown.
    void showWanted(const std::optional<std::string>& label);
    // WM_CTLCOLORSTATIC of the control `id`: the amber of a wanted folder's
    // label, or 0 for the window's colours.
    LRESULT colours(HDC dc, int id, const Brushes& brushes) const;

  private:
    // The model's edits applied row by row to the file list.
    void apply(const std::optional<std::vector<FolderPicker::FileEdit>>& edits);
    HWND control(int id) const { return GetDlgItem(parent_, id); }
    Act chooseDrive();
    Act openFolder(std::size_t row);
    Act clickFile();
    void moved();
    void showFiles();

    FolderPicker model_;
    Ids ids_;
    PickerLabel shows_;
    HWND parent_ = nullptr;
    std::string label_;
    std::string file_;
    std::string fileName_;
    bool wanted_ = false; // the label names a folder that is not there
};

} // namespace sibratarvel::win
