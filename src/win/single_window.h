#pragma once

#include <filesystem>
#include <windows.h>

namespace sibratarvel::win {

// One window per settings folder: two windows on the same settings would
// convert the same camera folder twice and overwrite each other's settings.
// A named mutex holds the folder while the window is open.
class SingleWindow {
  public:
    explicit SingleWindow(const std::filesystem::path& settingsFolder);
    ~SingleWindow();
    SingleWindow(const SingleWindow&) = delete;
    SingleWindow& operator=(const SingleWindow&) = delete;

    // False when another window holds the folder: that one is brought to the front.
    bool claimed() const { return claimed_; }
    // The window that now holds the folder, found again by a second program.
    void mark(HWND window) const;

  private:
    HANDLE mutex_ = nullptr;
    bool claimed_ = false;
    std::wstring tag_; // the folder's mark on its window
};

} // namespace sibratarvel::win
