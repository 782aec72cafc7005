/*
 * Checks cp1252 names against the Windows rules and converts them to and from host file names.
 * fileNameRefusal tests for an empty name, then the characters, the ending and the device names,
 * and returns the reason of the first test that fails. childPath checks nothing itself, so a name
 * from outside text must pass fileNameRefusal first.
 */
#include "paths/file_name.h"

#include "paths/path_text.h"
#include "text/columns.h"
#include "text/cp1252.h"

#include <array>
#include <cstdio>

namespace sibratarvel {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows takes the part before the first dot, trailing spaces dropped, as
// the device whatever the extension: "nul.lif" and "COM1 .txt" are devices.
bool isReservedDeviceName(std::string_view base) {
    std::string name;
    for (char c : trimTrailingSpaces(base)) {
        name += upper(c);
    }
    constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
    for (const auto device : kDevices) {
        if (name == device) {
            return true;
        }
    }
    if (name.size() != 4 || (name.substr(0, 3) != "COM" && name.substr(0, 3) != "LPT")) {
        return false;
    }
    // The port number: 1 to 9, or the superscripts ¹ ² ³ Windows also reads as one.
    const auto digit = static_cast<unsigned char>(name[3]);
    // These three bytes are the superscripts in cp1252. In UTF-8 each would take two bytes and
    // fail the length test above, so the name must arrive in cp1252.
    return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

} // namespace

std::optional<std::string> fileNameRefusal(std::string_view cp1252Name) {
    if (cp1252Name.empty()) {
        return "il est vide";
    }
    for (char c : cp1252Name) {
        // Where char is signed, "é" (0xE9) would be negative and pass for a control character
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(byte));
            return std::string("il contient le caractère de contrôle ") + code;
        }
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) {
            return std::string("il contient « ") + c + " »";
        }
    }
    if (cp1252Name.back() == '.') {
        return "il se termine par un point";
    }
    if (cp1252Name.back() == ' ') {
        return "il se termine par un espace";
    }
    // Without a dot, find gives npos and the whole name is the base. For "COM1 .txt" the base is
    // "COM1 ", trimmed before the comparison.
    const auto base = cp1252Name.substr(0, cp1252Name.find('.'));
    if (isReservedDeviceName(base)) {
        return "« " + cp1252ToUtf8(trimTrailingSpaces(base)) + " » est un nom réservé de Windows";
    }
    return std::nullopt;
}

std::filesystem::path childPath(const std::filesystem::path& folder, std::string_view cp1252Name) {
    return folder / pathFromUtf8(cp1252ToUtf8(cp1252Name));
}

std::string cp1252FileName(std::string_view hostName) {
    return utf8ToCp1252(hostName).value_or(std::string(hostName));
}

} // namespace sibratarvel
