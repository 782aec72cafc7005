#include "mode_view.h"

#include "controls.h"
#include "wide_text.h"

namespace sibratarvel::win {

void ModeView::show(const AutomaticMode& mode, const StateLine& state, bool alert) {
    if (mode.running()) {
        // Setting the timer again only changes its interval.
        SetTimer(window_, Timer1, static_cast<UINT>(mode.interval().count()), nullptr);
    } else {
        KillTimer(window_, Timer1);
    }
    if (mode.passUnderWay()) {
        // The window's events first, then the pass goes on.
        SetTimer(window_, passSlices, USER_TIMER_MINIMUM, nullptr);
    } else {
        KillTimer(window_, passSlices);
    }
    if (mode.countsPending()) {
        SetTimer(window_, pendingCount, static_cast<UINT>(mode.pendingInterval().count()), nullptr);
    } else {
        KillTimer(window_, pendingCount);
    }
    setText(GetDlgItem(window_, fonctionauto), mode.buttonCaption());
    setText(GetDlgItem(window_, Heure), mode.clock());
    colour_ = state.colour;
    const HWND line = GetDlgItem(window_, EtatAuto);
    setText(line, state.text);
    InvalidateRect(line, nullptr, TRUE);
    SetWindowTextW(window_, wide(mode.windowTitle()).c_str());
    // A stop the operator did not ask for: the task bar flashes until the window is looked at.
    if (alert && GetForegroundWindow() != window_) {
        FLASHWINFO flash{sizeof(FLASHWINFO), window_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
    }
}

// The state line green or amber, its words telling the two apart as well.
LRESULT ModeView::stateColours(HDC dc, const Brushes& brushes) const {
    const bool green = colour_ == StateColour::green;
    SetTextColor(dc, colorRef(green ? colours::text : colours::window));
    SetBkColor(dc, colorRef(green ? colours::stateGreen : colours::stateAmber));
    return reinterpret_cast<LRESULT>(green ? brushes.green : brushes.amber);
}

} // namespace sibratarvel::win
