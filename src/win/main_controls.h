#pragma once

#include <windows.h>

namespace sibratarvel::win {

// The main window's controls, in Tab order (the pages, the bottom line, the
// journal, the preview, then the tabs), with their captions; placed by layOutMain.
void addMainControls(HWND window);

} // namespace sibratarvel::win
