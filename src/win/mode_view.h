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

    // `alert`: the mode has just stopped without the operator's "Arrêt".
    // `state`: EtatAuto's words and colour.
    void show(const AutomaticMode& mode, const StateLine& state, bool alert);
    // EtatAuto's colours (WM_CTLCOLORSTATIC).
    LRESULT stateColours(HDC dc, const Brushes& brushes) const;

  private:
    HWND window_ = nullptr;
    StateColour colour_ = StateColour::amber;
};

} // namespace sibratarvel::win
