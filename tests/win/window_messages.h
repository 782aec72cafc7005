#pragma once

#include <string>
#include <vector>
#include <windows.h>

// What the Windows window shows, read back with the messages any program
// may send it; shared by the window's tests.
namespace sibratarvel::win::messages {

std::string utf8(const std::wstring& text);
std::wstring wideText(const std::string& text);

// The caption or text of a window or control.
std::string windowText(HWND window);
// This thread's top window of class `kind`, or none: the tests of other
// programs may have theirs open beside.
HWND threadWindow(const wchar_t* kind);
// The lines of a list box.
std::vector<std::string> listLines(HWND list);
// The cells of a list view, row by row.
std::vector<std::vector<std::string>> listViewRows(HWND list);
// The background `parent` paints `control` in.
COLORREF paintedBackground(HWND parent, HWND control);

} // namespace sibratarvel::win::messages
