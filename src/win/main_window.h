#pragma once

#include "app/window_session.h"
#include "close_request.h"
#include "controls.h"
#include "export_window.h"
#include "journal_view.h"
#include "meeting_pickers.h"
#include "mode_view.h"
#include "options_window.h"
#include "picker_view.h"
#include "preview_view.h"
#include "settings/platform.h"
#include "window_kit.h"

#include <array>
#include <chrono>
#include <memory>
#include <windows.h>

namespace sibratarvel::win {

// frmOptions on Windows: a plain Win32 view of the window session. It builds
// the controls, routes the operator's acts and the timers' ticks to the
// session, and draws what each call changed; the pickers write the meeting's
// folders.
class MainWindow {
  public:
    // Builds the window, hidden, and runs the session's start-up.
    // `slice`: the longest a pass holds the window before its messages.
    explicit MainWindow(Platform platform,
                        std::chrono::milliseconds slice = std::chrono::milliseconds(40));
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    // Whether `message` is the window's keyboard (Tab, Esc, Enter, accelerators):
    // the message loop hands it over first.
    bool keyboard(MSG& message);

    // The window class, by which a second program finds the open window.
    static constexpr const wchar_t* kClassName = L"frmOptions";

  private:
    template <typename Owner>
    friend LRESULT CALLBACK ownedProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);

    void build();
    HWND control(int id) const { return GetDlgItem(window_, id); }
    void makeOptions();
    void setFonts();
    void layout();
    void onTabSelected();

    void onCommand(int id, int code);
    void onEnter();
    void onExport();
    void onVersion();
    void onTimer(UINT_PTR id);
    bool leaveAllowed();
    // The setup program's request (close_request.h).
    LRESULT onCloseRequest(CloseRequest request);
    // F1 and "Fichier > Aide".
    void onHelp();
    void onValidation();

    // Draws what one call on the session changed.
    void draw(Changes changes);
    void showFollowing();
    void showLifNames();

    WindowSession session_;
    MeetingPickers pickers_;
    std::unique_ptr<OptionsWindow> options_;
    std::unique_ptr<ExportWindow> export_;
    JournalView journal_;
    PreviewView preview_;
    ModeView modeView_;

    HWND window_ = nullptr;
    Brushes brushes_;
    Fonts fonts_;
    UINT dpi_ = 96;
};

} // namespace sibratarvel::win
