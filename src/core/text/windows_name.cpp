#include "text/windows_name.h"

namespace sibratarvel {

bool isWindowsName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::string_view("\\/<>:\"|?*").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

} // namespace sibratarvel
