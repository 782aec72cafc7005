/*
 * Goes through char8_t strings, which std::filesystem reads and writes as UTF-8, copying the bytes
 * unchanged.
 */
#include "paths/path_text.h"

namespace sibratarvel {

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Text(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace sibratarvel
