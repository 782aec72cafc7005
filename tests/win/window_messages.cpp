/*
 * Reads back what the windows of a test show, as UTF-8 text that can be compared with plain
 * strings. Captions, list rows and cells arrive in UTF-16 and pass through utf8() on their way
 * out. Windows are found by class on the calling thread, and a label's colour is asked of its
 * parent.
 */
#include "window_messages.h"

#include <commctrl.h>

namespace sibratarvel::win::messages {

std::string utf8(const std::wstring& text) {
    // The first call only counts the bytes: one é is 1 wide character and 2 bytes. The length is
    // passed, so no terminator is counted, and empty text gives an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring wideText(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring chars(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), chars.data(),
                        size);
    return chars;
}

std::string windowText(HWND window) {
    // One more for the terminator the call writes; the count it returns leaves that out, so a
    // caption of 6 letters takes 7 characters and is cut back to 6.
    std::wstring chars(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    chars.resize(static_cast<std::size_t>(
        GetWindowTextW(window, chars.data(), static_cast<int>(chars.size()))));
    return utf8(chars);
}

HWND threadWindow(const wchar_t* kind) {
    struct Search {
        const wchar_t* kind;
        HWND found;
    } search{kind, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM l) {
            auto* s = reinterpret_cast<Search*>(l);
            wchar_t name[32]{};
            GetClassNameW(candidate, name, 32);
            if (std::wstring(name) == s->kind) {
                s->found = candidate;
                // FALSE ends the enumeration at the first match; without one, found stays null.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> rows;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (WPARAM row = 0; row < static_cast<WPARAM>(count); ++row) {
        std::wstring chars(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1,
                           L'\0');
        SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(chars.data()));
        chars.resize(chars.size() - 1);
        rows.push_back(utf8(chars));
    }
    return rows;
}

std::vector<std::vector<std::string>> listViewRows(HWND list) {
    std::vector<std::vector<std::string>> rows;
    const int count = ListView_GetItemCount(list);
    const int columns = Header_GetItemCount(ListView_GetHeader(list));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column) {
            // A longer cell is cut to 255 characters and the terminator.
            wchar_t cell[256]{};
            ListView_GetItemText(list, row, column, cell, 256);
            cells.push_back(utf8(cell));
        }
        rows.push_back(cells);
    }
    return rows;
}

COLORREF paintedBackground(HWND parent, HWND control) {
    const HDC dc = CreateCompatibleDC(nullptr);
    // The parent is asked as if the control were about to be drawn, and leaves its choice in the
    // memory DC; nothing reaches the screen. If it sets none, the DC's default white is read.
    SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
    const COLORREF colour = GetBkColor(dc);
    DeleteDC(dc);
    return colour;
}

} // namespace sibratarvel::win::messages
