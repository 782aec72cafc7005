/*
 * Wraps the Win32 calls the windows share: making, placing and filling controls, and owning their
 * fonts and brushes. Text comes in as UTF-8 and goes through wide on its way to a control. Fonts
 * are a plain struct released by hand through deleteFonts or the next makeFonts, while Brushes
 * frees its handles in its destructor.
 */
#include "window_kit.h"

#include "wide_text.h"

#include <algorithm>

namespace sibratarvel::win {

int scaled(int pixels, UINT dpi) {
    // 96 dpi is the scale of 1, so 10 pixels at 144 dpi become 10 * 144 / 96 = 15; MulDiv rounds
    // to the nearest.
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

void place(HWND control, int x, int y, int width, int height) {
    MoveWindow(control, x, y, std::max(width, 0), std::max(height, 0), TRUE);
}

HWND addControl(HWND parent, const wchar_t* kind, const std::string& text, int id, DWORD style) {
    return CreateWindowExW(0, kind, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

void setText(HWND control, const std::string& text) {
    SetWindowTextW(control, wide(text).c_str());
}

std::wstring listText(HWND list, LRESULT row) {
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) {
        return {};
    }
    // LB_GETTEXT also writes a closing null that the length leaves out, hence one more character
    // here and the resize after.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void fillList(HWND list, const std::vector<std::string>& lines) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const auto& line : lines) {
        const auto text = wide(line);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Each row number counts in the list as the edits before it left it, so the order matters:
// removing row 2 and then inserting at row 2 replaces that line.
void applyEdits(HWND list, const std::vector<FolderPicker::FileEdit>& edits) {
    for (const auto& edit : edits) {
        if (edit.kind == FolderPicker::FileEdit::Kind::removed) {
            SendMessageW(list, LB_DELETESTRING, edit.row, 0);
        } else {
            SendMessageW(list, LB_INSERTSTRING, edit.row,
                         reinterpret_cast<LPARAM>(wide(edit.name).c_str()));
        }
    }
}

Fonts makeFonts(HWND window, UINT dpi, const Fonts& before) {
    // The system's message font, at the monitor's own scale.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    LOGFONTW face = metrics.lfMessageFont;
    Fonts fonts;
    fonts.font = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    fonts.bold = CreateFontIndirectW(&face);
    const HDC dc = GetDC(window);
    const HGDIOBJ was = SelectObject(dc, fonts.font);
    TEXTMETRICW text{};
    GetTextMetricsW(dc, &text);
    // The old font goes back before the DC is released, since a font still selected into a DC
    // cannot be deleted.
    SelectObject(dc, was);
    ReleaseDC(window, dc);
    fonts.line = text.tmHeight + text.tmExternalLeading;
    fonts.charWidth = text.tmAveCharWidth;
    // Controls keep the handle WM_SETFONT gave them, so setFonts has to follow with the new fonts.
    deleteFonts(before);
    return fonts;
}

void deleteFonts(const Fonts& fonts) {
    for (HFONT font : {fonts.font, fonts.bold}) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
}

void setFonts(HWND window, HFONT font) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

Brushes::~Brushes() {
    for (HBRUSH brush : {window, green, amber, failed}) {
        DeleteObject(brush);
    }
}

LRESULT blackColours(HDC dc, const Brushes& brushes) {
    SetTextColor(dc, colorRef(colours::text));
    SetBkColor(dc, colorRef(colours::window));
    // The control paints its ground with this brush but does not own it, so the Brushes must
    // outlive the window's painting.
    return reinterpret_cast<LRESULT>(brushes.window);
}

} // namespace sibratarvel::win
