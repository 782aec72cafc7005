#pragma once

#include <string>
#include <string_view>

// The UTF-8 the program keeps, as the wide Win32 calls take it.
namespace sibratarvel::win {

std::wstring wide(std::string_view utf8);

} // namespace sibratarvel::win
