/*
 * Brings Windows-form paths to one written form and takes drives and folder names out of them.
 * folderNames relies on the form normalizeWindowsPath returns: it skips three characters and cuts
 * at backslashes only.
 */
#include "paths/windows_path.h"

#include "text/fields.h"
#include "text/windows_name.h"

namespace sibratarvel {

namespace {

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool startsWithDrive(std::string_view text) {
    return text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':';
}

} // namespace

std::optional<std::string> normalizeWindowsPath(std::string_view text) {
    if (!startsWithDrive(text)) {
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    // Names start right after the colon, so "c:" gives "C:\" and "c:Meeting" gives "C:\Meeting".
    std::size_t start = 2;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\\/", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto name = text.substr(start, end - start);
        if (name == "..") {
            // At the root ".." has nothing to remove: "C:\..\A" is "C:\A".
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (!name.empty() && name != ".") {
            // A refused name fails the whole path, even if a later ".." would remove it.
            if (!isWindowsName(name)) {
                return std::nullopt;
            }
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string path{upper(text[0]), ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) {
        path += i == 0 ? "" : "\\";
        path += names[i];
    }
    return path;
}

std::optional<std::string> driveOnly(std::string_view text) {
    if (text.size() != 2 || !startsWithDrive(text)) {
        return std::nullopt;
    }
    return std::string{upper(text[0]), ':'};
}

// Looks at the first two characters only, unlike driveOnly, which refuses longer text.
std::optional<std::string> driveOf(std::string_view windowsPath) {
    if (!startsWithDrive(windowsPath)) {
        return std::nullopt;
    }
    return std::string{upper(windowsPath[0]), ':'};
}

std::vector<std::string> folderNames(std::string_view windowsPath) {
    std::vector<std::string> names;
    // A drive root has no names below it, and substr(3) would throw on a text shorter than three
    // characters.
    if (windowsPath.size() <= 3) {
        return names;
    }
    for (auto name : splitFields(windowsPath.substr(3), '\\')) {
        names.emplace_back(name);
    }
    return names;
}

} // namespace sibratarvel
