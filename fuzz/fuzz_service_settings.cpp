// The settings file of a watch service as an editor may leave it: no crash,
// a fault names a line the file has, accepted settings give all three
// folders, and the same text saved as UTF-16 reads the same.
#include "paths/path_text.h"
#include "service_settings.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using sibratarvel::cli::ServiceSettings;
using sibratarvel::cli::SettingsFault;

// UTF-8 as Notepad's "Unicode" (UTF-16 LE with its mark); nothing when the
// text is not UTF-8.
std::optional<std::string> asUtf16(std::string_view text) {
    std::string out = "\xFF\xFE";
    const auto unit = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        if ((c >= 0x80 && c < 0xC2) || c > 0xF4 || i + length > text.size()) {
            return std::nullopt;
        }
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            return std::nullopt; // overlong, out of range or a surrogate: not UTF-8
        }
        if (point >= 0x10000) {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            unit(point);
        }
        i += length;
    }
    return out;
}

std::string outcome(const std::variant<ServiceSettings, SettingsFault>& read) {
    if (const auto* fault = std::get_if<SettingsFault>(&read)) {
        return fault->key + '|' + std::to_string(fault->line) + '|' + fault->why;
    }
    const auto& w = std::get<ServiceSettings>(read).watch;
    return sibratarvel::utf8Text(w.cameraFolder) + '|' +
           sibratarvel::utf8Text(w.conversion.resultFolder) + '|' +
           sibratarvel::utf8Text(w.conversion.backupFolder) + '|' +
           std::to_string(static_cast<int>(w.conversion.cameraStyle)) + '|' +
           std::to_string(w.intervalMs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = sibratarvel::cli::readServiceSettings(bytes);
    // Every line ends at a CR or an LF byte, whatever the encoding.
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                std::count(bytes.begin(), bytes.end(), '\r')) +
                       1;
    if (const auto* fault = std::get_if<SettingsFault>(&read)) {
        if (fault->line > lines || fault->why.empty()) {
            std::abort();
        }
    } else {
        const auto& s = std::get<ServiceSettings>(read);
        const auto& w = s.watch;
        if (w.cameraFolder.empty() || w.conversion.resultFolder.empty() ||
            w.conversion.backupFolder.empty() || w.intervalMs <= 0 || s.cameraLine == 0 ||
            s.cameraLine > lines || s.lifLine == 0 || s.lifLine > lines || s.backupLine == 0 ||
            s.backupLine > lines) {
            std::abort();
        }
    }
    const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                        bytes.starts_with("\xFE\xFF");
    if (!marked) {
        if (const auto utf16 = asUtf16(bytes)) {
            if (outcome(sibratarvel::cli::readServiceSettings(*utf16)) != outcome(read)) {
                std::abort();
            }
        }
    }
    return 0;
}
