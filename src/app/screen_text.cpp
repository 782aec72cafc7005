/*
 * Prepares texts, paths and core reports for display, with screenMessage() passing screenPath() to
 * the report's renderer so that paths inside a report look like those shown alone.
 */
#include "app/screen_text.h"

#include "text/cp1252.h"

namespace sibratarvel {

std::string quotedText(std::string_view text) {
    constexpr std::size_t kLongest = 120;
    // Counted in characters: a cut never splits one.
    std::size_t characters = 0;
    std::size_t cut = 0;
    for (; cut < text.size(); ++cut) {
        const auto byte = static_cast<unsigned char>(text[cut]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The 121st
        // character stops the loop at its first byte, so a text of exactly 120 is shown whole.
        if ((byte & 0xC0) != 0x80 && characters++ == kLongest) {
            break;
        }
    }
    std::string shown(text.substr(0, cut));
    if (cut < text.size()) {
        shown += "…";
    }
    return "« " + shown + " »";
}

std::string screenText(std::string_view cp1252) {
    return cp1252ToUtf8(cp1252);
}

std::string screenPath(const std::filesystem::path& path, const DriveMap& drives) {
    return drives.toWindows(path).value_or(path.string());
}

std::string screenMessage(const Message& message, const DriveMap& drives) {
    return message.render(
        [&drives](const std::filesystem::path& path) { return screenPath(path, drives); });
}

} // namespace sibratarvel
