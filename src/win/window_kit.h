#pragma once

#include "app/folder_picker.h"
#include "app/window_texts.h"

#include <string>
#include <vector>
#include <windows.h>

// What every window of the Win32 view does alike with its controls.
namespace sibratarvel::win {

inline COLORREF colorRef(Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

int scaled(int pixels, UINT dpi);
void place(HWND control, int x, int y, int width, int height);

// A control of `parent`, made visible, at the origin until laid out.
HWND addControl(HWND parent, const wchar_t* kind, const std::string& text, int id, DWORD style);
void setText(HWND control, const std::string& text);

std::wstring listText(HWND list, LRESULT row);
// The list's lines, all replaced.
void fillList(HWND list, const std::vector<std::string>& lines);
// Applies the edits in turn: a list of thousands of rows with one more costs one row.
void applyEdits(HWND list, const std::vector<FolderPicker::FileEdit>& edits);

// The window procedure of a window made for an object: the object, handed
// over at the window's creation, is kept in its user data, learns its window
// and takes every message.
template <typename Owner>
LRESULT CALLBACK ownedProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        owner->window_ = window;
    }
    auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self == nullptr ? DefWindowProcW(window, message, w, l) : self->handle(message, w, l);
}

// The fonts of one scale: the system's message font and its bold, and the
// size of a line and of an average character.
struct Fonts {
    HFONT font = nullptr;
    HFONT bold = nullptr;
    int line = 16;
    int charWidth = 7;
};
// The fonts at `dpi`, measured in `window`; the ones given are deleted.
Fonts makeFonts(HWND window, UINT dpi, const Fonts& before);
void deleteFonts(const Fonts& fonts);
// Every child of `window` in `font`.
void setFonts(HWND window, HFONT font);

// White on black, the window's colours.
struct Brushes {
    HBRUSH window = CreateSolidBrush(colorRef(colours::window));
    HBRUSH green = CreateSolidBrush(colorRef(colours::stateGreen));
    HBRUSH amber = CreateSolidBrush(colorRef(colours::stateAmber));
    HBRUSH failed = CreateSolidBrush(colorRef(colours::failedGround));
    Brushes() = default;
    Brushes(const Brushes&) = delete;
    Brushes& operator=(const Brushes&) = delete;
    ~Brushes();
};
// A control's colours on the window's black (WM_CTLCOLOR*).
LRESULT blackColours(HDC dc, const Brushes& brushes);

} // namespace sibratarvel::win
