/*
 * Builds the dialog's window and controls once, then turns its messages into calls on the owner's
 * Events. The picker handles its own controls first and the resulting act is passed on, so the
 * owner hears of a folder that is already shown. Hiding keeps the window for the next showNow(),
 * while closing destroys it and leaves window_ null, which gone() reports.
 */
#include "options_window.h"

#include "controls.h"
#include "wide_text.h"

#include <commctrl.h>

namespace sibratarvel::win {

OptionsWindow::OptionsWindow(HWND owner, PickerView picker, const Fonts& fonts, UINT dpi,
                             const Brushes& brushes, Events events)
    : picker_(std::move(picker)), fonts_(fonts), brushes_(brushes), events_(std::move(events)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = ownedProcedure<OptionsWindow>;
    kind.hInstance = instance;
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    kind.hbrBackground = brushes_.window;
    kind.lpszClassName = kClassName;
    // On a later construction the call fails because the class exists, and the result is left
    // unread for that reason.
    RegisterClassExW(&kind); // once; later calls find it registered
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, wide(caption("Form2")).c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                              CW_USEDEFAULT, CW_USEDEFAULT, scaled(460, dpi), scaled(300, dpi),
                              owner, nullptr, instance, this);
    addControl(window_, WC_COMBOBOXW, "", TmpDrive, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    addControl(window_, WC_LISTBOXW, "", TmpDir,
               LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER);
    addControl(window_, WC_STATICW, "", TempName,
               SS_LEFTNOWORDWRAP | SS_SUNKEN | SS_NOPREFIX | SS_PATHELLIPSIS);
    addControl(window_, WC_BUTTONW, caption("TmpValide"), TmpValide, BS_DEFPUSHBUTTON | WS_TABSTOP);
    // The picker fills its controls by identifier, so all of them must exist before it is attached
    // and shown.
    picker_.attach(window_);
    picker_.show();
    setFonts(fonts);
}

OptionsWindow::~OptionsWindow() {
    if (window_ != nullptr) {
        // Cleared before the window goes, so that messages sent during the destruction no longer
        // find this object there.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void OptionsWindow::setFonts(const Fonts& fonts) {
    fonts_ = fonts;
    if (window_ != nullptr) {
        win::setFonts(window_, fonts_.font);
        // The index -1 addresses the closed box of the combo, whose height is separate from that
        // of its rows.
        SendMessageW(GetDlgItem(window_, TmpDrive), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     fonts_.line);
    }
}

void OptionsWindow::showNow() {
    // Laid out before it appears, because setFonts() changes the measures without moving any
    // control.
    layout();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

void OptionsWindow::hide() {
    ShowWindow(window_, SW_HIDE);
}

// A hidden or ended dialog takes no keys. For a visible one IsDialogMessageW turns Enter and Esc
// into the IDOK and IDCANCEL commands that handle() answers.
bool OptionsWindow::keyboard(MSG& message) {
    return window_ != nullptr && IsWindowVisible(window_) &&
           IsDialogMessageW(window_, &message) != FALSE;
}

// With a line of 16 and a client area of 440 by 260, the gap is 8, the button 28 high and each
// column 208 wide. The folder list then runs from 8 to 192, the name from 196 to 216 and the
// button from 224 to 252, which leaves one gap at the bottom.
void OptionsWindow::layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int line = fonts_.line;
    const int gap = line / 2;
    const int button = line + line / 2 + 4;
    const int half = (client.right - 3 * gap) / 2;
    // A combo box's height includes its dropped list, hence ten lines.
    place(GetDlgItem(window_, TmpDrive), gap, gap, half, line * 10);
    place(GetDlgItem(window_, TmpDir), 2 * gap + half, gap, half,
          client.bottom - 4 * gap - button - line);
    place(GetDlgItem(window_, TempName), gap, client.bottom - 2 * gap - button - line - 4,
          client.right - 2 * gap, line + 4);
    place(GetDlgItem(window_, TmpValide), (client.right - fonts_.charWidth * 16) / 2,
          client.bottom - gap - button, fonts_.charWidth * 16, button);
}

LRESULT OptionsWindow::handle(UINT message, WPARAM w, LPARAM l) {
    const HWND window = window_;
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE) {
            events_.activated();
        }
        break;
    case WM_COMMAND: {
        const int id = LOWORD(w);
        if (id == IDCANCEL) {
            hide();
        } else if (id == IDOK || id == TmpValide) {
            // The dialog stays visible here; what follows a validation is up to the owner's
            // callback.
            events_.validated();
        } else if (picker_.owns(id)) {
            events_.picked(picker_.command(id, HIWORD(w)));
        }
        return 0;
    }
    case WM_SIZE:
        layout();
        return 0;
    case WM_CLOSE:
        // The close box ends the dialog; the next reader of the backup folder makes it again.
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Set to null before the owner is told, so gone() is already true inside the callback.
        window_ = nullptr;
        events_.ended();
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        // The picker answers first, for a label in amber; 0 leaves the control to the dialog's
        // ordinary colours.
        if (const LRESULT wanted = picker_.colours(
                reinterpret_cast<HDC>(w), GetDlgCtrlID(reinterpret_cast<HWND>(l)), brushes_)) {
            return wanted;
        }
        return blackColours(reinterpret_cast<HDC>(w), brushes_);
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace sibratarvel::win
