#pragma once

#include "app/race_preview.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace sibratarvel::win {

// Apercu: the race of a journal line, its header above a list view of its
// rows, the rows whose bib the backup file did not hold in amber.
class PreviewView {
  public:
    // Makes its columns in the list view.
    void attach(HWND header, HWND rows);

    void show(const RacePreview& preview);
    // Place, name and time in view, each column as wide as its title at
    // least; the club takes what room is left in `width`.
    void fitColumns(int width, int charWidth);
    // NM_CUSTOMDRAW of the list view.
    LRESULT drawRow(NMLVCUSTOMDRAW& row) const;

  private:
    HWND header_ = nullptr;
    HWND rows_ = nullptr;
    const RacePreview* preview_ = nullptr;
};

} // namespace sibratarvel::win
