#include "mode_view.h"

#include "controls.h"
#include "wide_text.h"

namespace sibratarvel::win {

void ModeView::show(const AutomaticMode& mode, const StateLine& state, bool attention) {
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
    flash(attention);
}

void ModeView::activated(bool active, bool attention) {
    if (active) {
        flashing_ = false; // FLASHW_TIMERNOFG ends it as the window comes to the front
        return;
    }
    flash(attention);
}

void ModeView::flash(bool attention) {
    if (attention && !flashing_ && GetForegroundWindow() != window_) {
        FLASHWINFO flash{sizeof(FLASHWINFO), window_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
        flashing_ = true;
    } else if (!attention && flashing_) {
        FLASHWINFO stop{sizeof(FLASHWINFO), window_, FLASHW_STOP, 0, 0};
        FlashWindowEx(&stop);
        flashing_ = false;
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
