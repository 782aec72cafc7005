#pragma once

#include "app/journal_entries.h"
#include "window_kit.h"

#include <optional>
#include <string>
#include <windows.h>

namespace sibratarvel::win {

// Journal: the day's lines as the session's entries give them, newest first,
// each wrapped whole in its own colours (an owner-drawn list), and beside
// "Marche" the count of the failures still open.
class JournalView {
  public:
    void attach(HWND list, HWND count) {
        list_ = list;
        count_ = count;
    }

    // The lines as the entries stand: those that came since on top; all
    // measured again when `measureAgain` (a new width or font).
    void show(const JournalEntries& entries, const std::string& count, bool measureAgain);
    void measure(MEASUREITEMSTRUCT& item, const Fonts& fonts) const;
    void draw(const DRAWITEMSTRUCT& item, const Fonts& fonts) const;
    // The line chosen, newest first.
    std::optional<std::size_t> chosenRow() const;

  private:
    HWND list_ = nullptr;
    HWND count_ = nullptr;
    const JournalEntries* entries_ = nullptr;
    std::size_t redone_ = 0; // the journal's lines got over, as last shown
};

} // namespace sibratarvel::win
