#pragma once

#include "app/window_session.h"
#include "picker_view.h"
#include "settings/platform.h"
#include "window_kit.h"

#include <array>
#include <cstddef>
#include <optional>
#include <windows.h>

namespace sibratarvel::win {

// The pickers of the meeting's five folders: the four of the window's pages
// (event files, Startlist.csv, camera files, LIF files), made on the working
// folder, and the options window's (the race backup files). Each act on one
// is a call on the window session, whose changes the window draws.
class MeetingPickers {
  public:
    explicit MeetingPickers(const Platform& platform);

    // The page pickers' controls are children of `window`; the options
    // window's picker is `backup` (it is made again after its close box).
    void attach(HWND window);
    void setBackup(PickerView& backup) { backup_ = &backup; }
    // A picker for the options window, on the working folder.
    PickerView backupPicker() const;

    PickerView& operator[](Chain chain);
    const std::array<PickerView, 4>& pages() const { return pages_; }

    // A WM_COMMAND of a page picker's control, or Enter in its folder list;
    // nothing when no picker owns the control.
    std::optional<Changes> command(int id, int code, WindowSession& session);
    std::optional<Changes> enter(int focus, WindowSession& session);
    // The picker of `chain` shows another folder: the meeting's folder.
    Changes moved(Chain chain, WindowSession& session);
    // What the picker of `chain` did.
    Changes picked(Chain chain, const PickerView::Act& act, WindowSession& session);
    // Each picker's label on the folder the settings asked for while it is
    // not there; a folder back is shown by its picker.
    Changes showWanted(WindowSession& session);

    // WM_CTLCOLORSTATIC of a page picker's control: 0 for the window's colours.
    LRESULT colours(HDC dc, int id, const Brushes& brushes) const;

  private:
    const Platform& platform_;
    std::array<PickerView, 4> pages_;
    PickerView* backup_ = nullptr;
};

} // namespace sibratarvel::win
