/*
 * Converts between UTF-8 settings values and the cp1252 line that stores them. For example, five
 * folders "c:\" and the Star style build ";c:\;c:\;c:\;c:\;c:\;1;".
 */
#include "settings/settings_line.h"

#include "text/columns.h"
#include "text/cp1252.h"
#include "text/fields.h"

namespace sibratarvel {

BuiltSettingsLine buildSettingsLine(const SettingsValues& values) {
    BuiltSettingsLine built;
    std::string line = ";";
    for (std::size_t i = 0; i < values.folders.size(); ++i) {
        const auto folder = utf8ToCp1252(values.folders[i]);
        if (!folder) {
            // Counted from 1 because 0 means built. built.line is still empty here, since the text
            // grows in a local string.
            built.unwritable = i + 1;
            return built;
        }
        line += *folder + ";";
    }
    // Undecided is written as 1, so the 2 that parseCameraStyle accepts is never written back.
    line += values.cameraStyle == CameraStyle::Trelmora ? "0;" : "1;";
    built.line = std::move(line);
    return built;
}

std::vector<std::string> settingsPieces(std::string_view line) {
    std::vector<std::string> pieces;
    for (auto piece : splitFields(line, ';')) {
        pieces.push_back(cp1252ToUtf8(piece));
    }
    return pieces;
}

std::optional<CameraStyle> parseCameraStyle(std::string_view field) {
    const auto digits = trimSpaces(field);
    // Three digits at most keep the value under 1000, so the sum cannot overflow; "002" still
    // reads as 2.
    if (digits.empty() || digits.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > 2) {
        return std::nullopt;
    }
    return static_cast<CameraStyle>(value);
}

} // namespace sibratarvel
