/*
 * Fills a list view with the rows of a race preview, then sizes its columns and colours its rows.
 * attach comes first, since it gives the two handles and makes the columns that show and
 * fitColumns work on. show keeps a pointer to the preview, not a copy, and drawRow reads it again
 * at each paint, so the preview must stay alive while it is shown and its rows must keep the order
 * they were listed in.
 */
#include "preview_view.h"

#include "wide_text.h"
#include "window_kit.h"

#include <algorithm>
#include <array>

namespace sibratarvel::win {

void PreviewView::attach(HWND header, HWND rows) {
    header_ = header;
    rows_ = rows;
    ListView_SetExtendedListViewStyle(rows_, LVS_EX_FULLROWSELECT);
    ListView_SetBkColor(rows_, colorRef(colours::window));
    ListView_SetTextBkColor(rows_, colorRef(colours::window));
    ListView_SetTextColor(rows_, colorRef(colours::text));
    int column = 0;
    for (const auto& heading : RacePreview::kColumnTitles) {
        std::wstring name = wide(heading);
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH;
        entry.pszText = name.data();
        entry.cx = 60;
        ListView_InsertColumn(rows_, column++, &entry);
    }
}

void PreviewView::show(const RacePreview& preview) {
    preview_ = &preview;
    const std::string& said = preview.state();
    setText(header_, preview.header() + (said.empty() ? "" : "\n" + said));
    SendMessageW(rows_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(rows_);
    int row = 0;
    for (const auto& line : preview.rows()) {
        // Cell 0 makes the row itself, so each line needs at least one cell; the others are then
        // set on that row as subitems.
        std::wstring first = wide(line.cells[0]);
        LVITEMW entry{};
        entry.mask = LVIF_TEXT;
        entry.iItem = row;
        entry.pszText = first.data();
        ListView_InsertItem(rows_, &entry);
        for (std::size_t n = 1; n < line.cells.size(); ++n) {
            std::wstring cell = wide(line.cells[n]);
            ListView_SetItemText(rows_, row, static_cast<int>(n), cell.data());
        }
        ++row;
    }
    SendMessageW(rows_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(rows_, nullptr, TRUE);
}

void PreviewView::fitColumns(int width, int charWidth) {
    const std::array<int, RacePreview::kColumns> columns{6, 8, 8, 16, 14, 0, 10, 14};
    std::array<int, RacePreview::kColumns> widths{};
    int used = 0;
    for (std::size_t n = 0; n < columns.size(); ++n) {
        const std::wstring title = wide(RacePreview::kColumnTitles[n]);
        // With charWidth 7 the first column gets 6 * 7 = 42 pixels, or its title's width plus 14
        // if that is more.
        widths[n] = std::max(columns[n] * charWidth,
                             ListView_GetStringWidth(rows_, title.c_str()) + 2 * charWidth);
        used += columns[n] != 0 ? widths[n] : 0;
    }
    // With width 800, used 560 and charWidth 7 the club gets 800 - 560 - 30 = 210; with width 600
    // only 10 would be left, so the floor of 56 holds.
    widths[RacePreview::kClubColumn] = std::max(width - used - 30, charWidth * 8);
    for (std::size_t n = 0; n < columns.size(); ++n) {
        ListView_SetColumnWidth(rows_, static_cast<int>(n), widths[n]);
    }
}

// A row whose bib the backup file did not hold stands out in amber.
LRESULT PreviewView::drawRow(NMLVCUSTOMDRAW& row) const {
    if (row.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // Without this answer the list view sends no item stages, and the colours below would
        // never be set.
        return CDRF_NOTIFYITEMDRAW;
    }
    if (preview_ == nullptr) {
        return CDRF_DODEFAULT;
    }
    const auto& rows = preview_->rows();
    if (row.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && row.nmcd.dwItemSpec < rows.size() &&
        rows[row.nmcd.dwItemSpec].unmatched) {
        row.clrText = colorRef(colours::window);
        row.clrTextBk = colorRef(colours::unmatchedGround);
        return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}

} // namespace sibratarvel::win
