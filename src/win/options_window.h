#pragma once

#include "picker_view.h"
#include "window_kit.h"

#include <functional>
#include <string>
#include <windows.h>

namespace sibratarvel::win {

// Form2, the options dialog: the picker of the race backup folder and
// "&Validation". Made hidden with the main window; its close box ends it,
// and the main window makes it again when the backup folder is next read.
class OptionsWindow {
  public:
    struct Events {
        std::function<void()> activated;                    // it became active
        std::function<void()> validated;                    // "&Validation" or Enter
        std::function<void(const PickerView::Act&)> picked; // the picker's act
        std::function<void()> ended;                        // its close box ended it
    };

    OptionsWindow(HWND owner, PickerView picker, const Fonts& fonts, UINT dpi,
                  const Brushes& brushes, Events events);
    ~OptionsWindow();
    OptionsWindow(const OptionsWindow&) = delete;
    OptionsWindow& operator=(const OptionsWindow&) = delete;

    static constexpr const wchar_t* kClassName = L"Form2";

    // Gone once its close box ended it.
    bool gone() const { return window_ == nullptr; }
    PickerView& picker() { return picker_; }
    void showNow();
    void hide();
    bool keyboard(MSG& message);
    void setFonts(const Fonts& fonts);

  private:
    template <typename Owner>
    friend LRESULT CALLBACK ownedProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void layout();

    HWND window_ = nullptr;
    PickerView picker_;
    Fonts fonts_;
    const Brushes& brushes_;
    Events events_;
};

} // namespace sibratarvel::win
