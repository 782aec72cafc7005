#pragma once

#include "app/automatic_mode.h"
#include "window_kit.h"

#include <windows.h>

namespace sibratarvel::win {

// The automatic mode on the window: fonctionauto's caption, Heure, EtatAuto
// in green or amber, the title, the timers that drive the passes, and the
// task bar's flash for a stop the operator did not ask for.
class ModeView {
  public:
    void attach(HWND window) { window_ = window; }

    // `state`: EtatAuto's words and colour; `attention`: a stop the operator
    // did not ask for stands (the task bar flashes while the window is not
    // in front).
    void show(const AutomaticMode& mode, const StateLine& state, bool attention);
    // WM_ACTIVATE: in front, the flash ends; left while the stop stands, it starts again.
    void activated(bool active, bool attention);
    // EtatAuto's colours (WM_CTLCOLORSTATIC).
    LRESULT stateColours(HDC dc, const Brushes& brushes) const;

  private:
    HWND window_ = nullptr;
    void flash(bool attention);

    StateColour colour_ = StateColour::amber;
    bool flashing_ = false;
};

} // namespace sibratarvel::win
