/*
 * Keeps a drive box, a folder list, an optional file list and a label in step with a FolderPicker
 * model. A control's notification becomes a request to the model, the controls are redrawn from
 * what the model then holds, and an Act tells the caller the outcome. Rows are matched by index,
 * so the lists must hold the model's entries in the model's order. After a change of folder
 * moved() comes before show(), since show() draws the label and file that moved() resets.
 */
#include "picker_view.h"

#include "app/screen_text.h"
#include "paths/folder_text.h"
#include "wide_text.h"
#include "window_kit.h"

#include <filesystem>

namespace sibratarvel::win {

PickerView::PickerView(const DriveMap& drives, std::string pattern, const std::string& startFolder,
                       Ids ids, PickerLabel shows)
    : model_(drives, std::move(pattern), startFolder), ids_(ids), shows_(shows) {}

// The label is left out: it has no command to handle.
bool PickerView::owns(int id) const {
    return id == ids_.drive || id == ids_.folder || (ids_.files && id == *ids_.files);
}

PickerView::Act PickerView::command(int id, int code) {
    if (id == ids_.drive && code == CBN_SELCHANGE) {
        return chooseDrive();
    }
    if (id == ids_.folder && code == LBN_DBLCLK) {
        return openChosenFolder();
    }
    if (ids_.files && id == *ids_.files && code == LBN_SELCHANGE) {
        return clickFile();
    }
    return {};
}

PickerView::Act PickerView::chooseDrive() {
    const auto row = SendMessageW(control(ids_.drive), CB_GETCURSEL, 0, 0);
    const auto drives = model_.drives();
    // No selection comes back as a negative row, which must be ruled out before the cast to an
    // unsigned type.
    if (row < 0 || static_cast<std::size_t>(row) >= drives.size()) {
        return {};
    }
    const std::string& chosen = drives[static_cast<std::size_t>(row)];
    Act act;
    switch (model_.chooseDrive(chosen)) {
    case FolderPicker::Outcome::notReady:
        act = {Act::notReady, chosen};
        break;
    case FolderPicker::Outcome::unreadable:
        act = {Act::unopened, chosen};
        break;
    case FolderPicker::Outcome::shown:
        moved();
        act = {Act::moved, {}};
        break;
    }
    // Redrawn after a failure too, so the box shows the model's drive and not merely the row the
    // operator picked.
    show();
    return act;
}

PickerView::Act PickerView::openChosenFolder() {
    const auto row = SendMessageW(control(ids_.folder), LB_GETCURSEL, 0, 0);
    if (row < 0) {
        return {};
    }
    return openFolder(static_cast<std::size_t>(row));
}

PickerView::Act PickerView::openFolder(std::size_t row) {
    const auto& rows = model_.folderRows();
    if (row >= rows.size()) {
        return {};
    }
    // A copy, so the path stays valid even if opening the folder rebuilds the rows.
    const std::string target = rows[row].path;
    // Stands for every outcome except a folder shown, which replaces it below.
    Act act{Act::unopened, target};
    if (model_.openFolder(target) == FolderPicker::Outcome::shown) {
        moved();
        act = {Act::moved, {}};
    }
    show();
    return act;
}

PickerView::Act PickerView::clickFile() {
    const auto row = SendMessageW(control(*ids_.files), LB_GETCURSEL, 0, 0);
    const auto& files = model_.files();
    if (row < 0 || static_cast<std::size_t>(row) >= files.size()) {
        return {};
    }
    fileName_ = files[static_cast<std::size_t>(row)];
    file_ = filePath(model_.folder(), fileName_);
    // Kept in label_ as well as drawn, so that showWanted() can bring it back later.
    label_ = labelAfterClick(shows_, model_.folder(), fileName_);
    setText(control(ids_.label), label_);
    return {Act::fileChosen, {}};
}

PickerView::Act PickerView::chooseFirstFile() {
    if (!ids_.files || model_.files().empty()) {
        return {};
    }
    // Selecting a row by message sends no LBN_SELCHANGE, so the click is carried out by hand.
    SendMessageW(control(*ids_.files), LB_SETCURSEL, 0, 0);
    return clickFile();
}

void PickerView::showWanted(const std::optional<std::string>& label) {
    // Nothing was awaited and nothing is now: returning here spares the label a needless repaint
    // on repeated calls.
    if (!wanted_ && !label) {
        return;
    }
    wanted_ = label.has_value();
    setText(control(ids_.label), label ? *label : label_);
    // The repaint makes the label ask for its colours again, and colours() then answers by the new
    // wanted_.
    InvalidateRect(control(ids_.label), nullptr, TRUE);
}

LRESULT PickerView::colours(HDC dc, int id, const Brushes& brushes) const {
    if (!wanted_ || id != ids_.label) {
        return 0;
    }
    SetTextColor(dc, colorRef(sibratarvel::colours::window));
    SetBkColor(dc, colorRef(sibratarvel::colours::stateAmber));
    return reinterpret_cast<LRESULT>(brushes.amber);
}

// An empty result means success. On failure the controls are not redrawn, and the folder comes
// back in the result.
std::optional<RestoreFailure> PickerView::restore(const std::string& folder) {
    if (model_.openFolder(folder) != FolderPicker::Outcome::shown) {
        return RestoreFailure{RestoreFailure::Step::folder, folder};
    }
    moved();
    show();
    return std::nullopt;
}

void PickerView::refreshIfChanged() {
    apply(model_.refreshChangedFiles());
}

void PickerView::refresh() {
    apply(model_.refreshFiles());
}

void PickerView::apply(const std::optional<std::vector<FolderPicker::FileEdit>>& edits) {
    if (!edits || !ids_.files) {
        return;
    }
    // Row by row: the file in hand stays chosen while it is there.
    applyEdits(control(*ids_.files), *edits);
    // Inserted and deleted rows can disturb the selection, so the file is found again by name. If
    // it has gone, no row is selected, but fileName_ and file_ keep their values.
    if (!edits->empty() && !fileName_.empty()) {
        selectFile(fileName_);
    }
}

void PickerView::addFile(const std::string& name) {
    // The model gives the row at which it placed the name, and the list box must use the same one,
    // or clickFile() would read another file.
    if (const auto at = model_.addFile(name)) {
        SendMessageW(control(*ids_.files), LB_INSERTSTRING, *at,
                     reinterpret_cast<LPARAM>(wide(name).c_str()));
    }
}

bool PickerView::selectFile(const std::string& name) {
    const auto& files = model_.files();
    for (std::size_t row = 0; row < files.size(); ++row) {
        if (files[row] == name) {
            SendMessageW(control(*ids_.files), LB_SETCURSEL, row, 0);
            return true;
        }
    }
    return false;
}

// The file in hand belonged to the folder just left, so its path and name are dropped and the
// label names the folder alone.
void PickerView::moved() {
    label_ = sibratarvel::labelText(shows_, model_.folder());
    file_.clear();
    fileName_.clear();
    setText(control(ids_.label), label_);
}

void PickerView::show() {
    const HWND drive = control(ids_.drive);
    SendMessageW(drive, CB_RESETCONTENT, 0, 0);
    const auto drives = model_.drives();
    for (std::size_t n = 0; n < drives.size(); ++n) {
        SendMessageW(drive, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(drives[n]).c_str()));
        if (drives[n] == model_.drive()) {
            SendMessageW(drive, CB_SETCURSEL, n, 0);
        }
    }
    std::vector<std::string> rows;
    for (const auto& row : model_.folderRows()) {
        // The indent is for the eye only: a folder at depth 2 gets six spaces, while openFolder()
        // takes its path from the model by row.
        rows.push_back(std::string(row.depth * 3, ' ') + row.name);
    }
    const HWND folder = control(ids_.folder);
    fillList(folder, rows);
    SendMessageW(folder, LB_SETCURSEL, model_.currentRow(), 0);
    setText(control(ids_.label), label_);
    showFiles();
}

void PickerView::showFiles() {
    if (ids_.files) {
        // The file in hand stays chosen when it is still there.
        const std::string chosen = fileName_;
        fillList(control(*ids_.files), model_.files());
        // Empty after moved(), so a new folder starts with no file selected; after a failed
        // opening the earlier file is selected again if it is listed.
        if (!chosen.empty()) {
            selectFile(chosen);
        }
    }
}

} // namespace sibratarvel::win
