#pragma once

#include <string_view>

namespace sibratarvel {

// A folder or file name Windows could hold: not empty, no separator, no
// control character, none of < > : " | ? *.
bool isWindowsName(std::string_view name);

} // namespace sibratarvel
