/*
 * Checks names character by character; the unsigned cast keeps bytes from 0x80 up, negative where
 * char is signed, from counting as control characters.
 */
#include "text/windows_name.h"

#include <algorithm>

namespace sibratarvel {

bool isWindowsNameCharacter(char c) {
    return static_cast<unsigned char>(c) >= 0x20 &&
           std::string_view("\\/<>:\"|?*").find(c) == std::string_view::npos;
}

bool isWindowsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), isWindowsNameCharacter);
}

} // namespace sibratarvel
