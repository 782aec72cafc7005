/*
 * Runs one export in a window of its own, shows the resulting lines in three lists and then closes
 * itself. Activation posts kRunExport, whose handler calls run_, fills the lists and destroys the
 * window. WM_DESTROY is where closed_ is told, whether the end came from the export, from close()
 * or from the close box.
 */
#include "export_window.h"

#include "app/screen_text.h"
#include "controls.h"
#include "wide_text.h"

#include <array>
#include <commctrl.h>

namespace sibratarvel::win {

namespace {

// Posted by MSSibra to itself once it is active: its export runs after the
// window is drawn, not inside the click that showed it.
constexpr UINT kRunExport = WM_APP + 1;

std::vector<std::string> onScreen(const std::vector<std::string>& cp1252Lines) {
    std::vector<std::string> lines;
    lines.reserve(cp1252Lines.size());
    for (const auto& line : cp1252Lines) {
        lines.push_back(screenText(line));
    }
    return lines;
}

} // namespace

ExportWindow::ExportWindow(HWND owner, const Fonts& fonts, UINT dpi, const Brushes& brushes,
                           Run run, Closed closed)
    : brushes_(brushes), run_(std::move(run)), closed_(std::move(closed)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = ownedProcedure<ExportWindow>;
    kind.hInstance = instance;
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    kind.hbrBackground = brushes_.window;
    kind.lpszClassName = kClassName;
    RegisterClassExW(&kind); // once; later calls find it registered
    window_ = CreateWindowExW(0, kClassName, wide(caption("MSSibra")).c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                              scaled(1100, dpi), scaled(440, dpi), owner, nullptr, instance, this);
    const int gap = fonts.line / 2;
    const std::array<std::pair<int, int>, 3> lists{{{List1, 420}, {List3, 380}, {TempLif, 252}}};
    const std::array<std::pair<int, const char*>, 3> labels{
        {{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"}}};
    // Lays out three columns, each a label above its list. With unscaled widths and a font line of
    // 20, gap is 10 and the columns start at 10, 440 and 830.
    int x = gap;
    for (std::size_t n = 0; n < lists.size(); ++n) {
        const int width = scaled(lists[n].second, dpi);
        const HWND label =
            addControl(window_, WC_STATICW, caption(labels[n].second), labels[n].first, SS_LEFT);
        const HWND list = addControl(window_, WC_LISTBOXW, "", lists[n].first,
                                     LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER);
        place(label, x, gap, width, fonts.line);
        place(list, x, gap + fonts.line + gap, width, scaled(360, dpi));
        x += width + gap;
    }
    win::setFonts(window_, fonts.font);
    // Its activation runs the export.
    ShowWindow(window_, SW_SHOWNORMAL);
}

ExportWindow::~ExportWindow() {
    if (window_ != nullptr) {
        // Cleared before the window goes, so that no message sent during DestroyWindow finds its
        // way through the user data to an object being destroyed.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void ExportWindow::close() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void ExportWindow::runOnce() {
    // Every activation posts a message, so this can be reached again; runState_ decides whether
    // the export may start.
    if (!runState_.activated()) {
        return;
    }
    // Without an outcome the lists stay empty, and the window is destroyed all the same.
    if (const auto outcome = run_()) {
        fillList(GetDlgItem(window_, List1), onScreen(outcome->eventLines));
        fillList(GetDlgItem(window_, List3), onScreen(outcome->startListLines));
        fillList(GetDlgItem(window_, TempLif), onScreen(outcome->backupLines));
        UpdateWindow(window_);
    }
    DestroyWindow(window_);
}

LRESULT ExportWindow::handle(UINT message, WPARAM w, LPARAM l) {
    const HWND window = window_;
    switch (message) {
    case WM_ACTIVATE:
        // WM_ACTIVATE also comes when the window loses activation, which must not start the
        // export.
        if (LOWORD(w) != WA_INACTIVE) {
            PostMessageW(window, kRunExport, 0, 0);
        }
        break;
    case kRunExport:
        runOnce();
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Set to null before closed_ is called, so that close() or the destructor, if run from
        // there, does not destroy the window a second time.
        window_ = nullptr;
        closed_(runState_.closed());
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return blackColours(reinterpret_cast<HDC>(w), brushes_);
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace sibratarvel::win
