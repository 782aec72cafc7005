#pragma once

#include <string_view>

namespace sibratarvel {

// A character a Windows file name can hold: no control character, none of
// \ / < > : " | ? *.
bool isWindowsNameCharacter(char c);

// A folder or file name Windows could hold: not empty, every character one
// it can hold.
bool isWindowsName(std::string_view name);

} // namespace sibratarvel
