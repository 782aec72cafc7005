#pragma once

#include "picker_view.h"
#include "window_kit.h"

#include <array>
#include <windows.h>

namespace sibratarvel::win {

// The main window's controls placed in its client area at the fonts' scale:
// the pages on the left (a third of the width), the journal and the preview
// beside them, the mode's row, the credit and the status line at the bottom.
// The width left to the preview's rows.
int layOutMain(HWND window, const Fonts& fonts, const std::array<PickerView::Ids, 4>& pickers);

// Shows the controls of the page chosen in the tabs, hides the other page's.
void showPage(HWND window);

} // namespace sibratarvel::win
