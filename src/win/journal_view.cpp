#include "journal_view.h"

#include "wide_text.h"

#include <algorithm>

namespace sibratarvel::win {

void JournalView::show(const JournalEntries& journal, const std::string& count, bool measureAgain) {
    entries_ = &journal;
    // Only the lines that came or changed are measured: a day's thousands of
    // lines are not laid out again at each conversion.
    const auto& entries = journal.entries();
    if (measureAgain) {
        SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    }
    const auto put = [this, &entries](std::size_t row) {
        const auto text = wide(JournalEntries::shownText(entries[row]));
        SendMessageW(list_, LB_INSERTSTRING, row, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(list_, LB_SETITEMDATA, row, static_cast<LPARAM>(entries[row].look));
    };
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    // The newest lines on top, each at its row so that it is measured in its own font.
    const auto shown = static_cast<std::size_t>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
    for (std::size_t row = 0; row + shown < entries.size(); ++row) {
        put(row);
    }
    // A failure its file has since got over changes its sign and font; the
    // earlier lines are looked through only when one has.
    if (journal.redoneLines() != redone_) {
        redone_ = journal.redoneLines();
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (SendMessageW(list_, LB_GETITEMDATA, row, 0) !=
                static_cast<LRESULT>(entries[row].look)) {
                SendMessageW(list_, LB_DELETESTRING, row, 0);
                put(row);
            }
        }
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    setText(count_, count);
    InvalidateRect(count_, nullptr, TRUE);
}

void JournalView::measure(MEASUREITEMSTRUCT& item, const Fonts& fonts) const {
    RECT client{};
    GetClientRect(list_, &client);
    RECT room{0, 0, std::max<LONG>(client.right - 8, fonts.charWidth * 10), 0};
    const auto text = listText(list_, static_cast<LRESULT>(item.itemID));
    // In the font the line is drawn in: an open failure's is bold.
    const bool bold = entries_ != nullptr && item.itemID < entries_->entries().size() &&
                      entries_->entries()[item.itemID].look == JournalEntries::Look::openFailure;
    const HDC dc = GetDC(list_);
    const HGDIOBJ before = SelectObject(dc, bold ? fonts.bold : fonts.font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(list_, dc);
    // A list's line is at most 255 pixels high.
    item.itemHeight =
        static_cast<UINT>(std::clamp(static_cast<int>(room.bottom) + 4, fonts.line, 255));
}

void JournalView::draw(const DRAWITEMSTRUCT& item, const Fonts& fonts) const {
    if (item.itemID == static_cast<UINT>(-1) || entries_ == nullptr ||
        item.itemID >= entries_->entries().size()) {
        return;
    }
    const auto look = entries_->entries()[item.itemID].look;
    COLORREF background = colorRef(colours::window);
    COLORREF foreground = colorRef(colours::text);
    HFONT font = fonts.font;
    if (look == JournalEntries::Look::openFailure) {
        background = colorRef(colours::failedGround);
        font = fonts.bold;
    } else if (look == JournalEntries::Look::warned || look == JournalEntries::Look::unread) {
        foreground = colorRef(colours::warnedText);
    } else if (look == JournalEntries::Look::redone) {
        foreground = colorRef(colours::redoneText);
    }
    if ((item.itemState & ODS_SELECTED) != 0) {
        background = colorRef(colours::selected);
        foreground = colorRef(colours::text);
    }
    const HBRUSH brush = CreateSolidBrush(background);
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    const auto text = listText(item.hwndItem, static_cast<LRESULT>(item.itemID));
    RECT room = item.rcItem;
    room.left += 4;
    room.top += 2;
    room.right -= 4;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, foreground);
    const HGDIOBJ before = SelectObject(item.hDC, font);
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &room,
              DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(item.hDC, before);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}

std::optional<std::size_t> JournalView::chosenRow() const {
    const auto row = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    if (row < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

} // namespace sibratarvel::win
