#pragma once

#include "app/export_window_run.h"
#include "startlist/export_run.h"
#include "window_kit.h"

#include <functional>
#include <optional>
#include <string>
#include <windows.h>

namespace sibratarvel::win {

// MSSibra: one start-list export. It runs once the window is active and
// drawn, shows the event file's, Startlist.csv's and the race backup lines,
// then the window closes itself.
class ExportWindow {
  public:
    using Run = std::function<std::optional<ExportOutcome>()>;
    // The window closed: what the status line is to say when its export never ran.
    using Closed = std::function<void(const std::optional<std::string>& said)>;

    ExportWindow(HWND owner, const Fonts& fonts, UINT dpi, const Brushes& brushes, Run run,
                 Closed closed);
    ~ExportWindow();
    ExportWindow(const ExportWindow&) = delete;
    ExportWindow& operator=(const ExportWindow&) = delete;

    static constexpr const wchar_t* kClassName = L"MSSibra";

    bool open() const { return window_ != nullptr; }
    void toFront() const { SetForegroundWindow(window_); }
    // Another page chosen: the window closes, whether its export ran or not.
    void close();

  private:
    template <typename Owner>
    friend LRESULT CALLBACK ownedProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void runOnce();

    HWND window_ = nullptr;
    const Brushes& brushes_;
    Run run_;
    Closed closed_;
    ExportWindowRun runState_;
};

} // namespace sibratarvel::win
