/*
 * Translates between Windows-form paths and host folders through roots_, a table keyed by
 * upper-case drive letter. parseDriveMap and driveMapFromEnvironment fill it through
 * DriveMap::map. toHost then normalizes the text, looks up its letter and appends the folder
 * names; toWindows compares a host path with the roots and rebuilds the text below the best one.
 * Both work on the path text alone, while isReady asks the file system.
 */
#include "paths/drive_map.h"

#include "paths/path_text.h"
#include "paths/windows_path.h"
#include "text/columns.h"
#include "text/fields.h"
#include "text/windows_name.h"

#include <cstdlib>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace sibratarvel {

namespace {

// Accepts "d" or "D:" and gives 'D', the form of the keys in roots_; "D:\" is too long and gives
// nothing.
std::optional<char> letterOf(std::string_view drive) {
    if (drive.empty() || drive.size() > 2 || (drive.size() == 2 && drive[1] != ':')) {
        return std::nullopt;
    }
    char c = drive[0];
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c < 'A' || c > 'Z') {
        return std::nullopt;
    }
    return c;
}

} // namespace

// A drive mapped twice keeps the last root, and a drive text that letterOf refuses changes
// nothing.
void DriveMap::map(std::string_view drive, std::filesystem::path root) {
    if (const auto letter = letterOf(drive)) {
        // "/media/usb/" and "/media/usb" are one root.
        root = root.lexically_normal();
        // A trailing separator would count as one more element in the depth toWindows compares.
        // "/" has no file name either, but it is its own root path and stays as it is.
        if (!root.has_filename() && root != root.root_path()) {
            root = root.parent_path();
        }
        roots_[*letter] = std::move(root);
    }
}

std::vector<std::string> DriveMap::drives() const {
    std::vector<std::string> list;
    list.reserve(roots_.size());
    for (const auto& [letter, root] : roots_) {
        list.push_back(std::string{letter, ':'});
    }
    return list;
}

bool DriveMap::isReady(std::string_view drive) const {
    const auto letter = letterOf(drive);
    if (!letter) {
        return false;
    }
    const auto found = roots_.find(*letter);
    std::error_code ec;
    // With ec given, a folder that cannot be examined counts as not ready instead of throwing.
    return found != roots_.end() && std::filesystem::is_directory(found->second, ec);
}

std::optional<std::filesystem::path> DriveMap::toHost(std::string_view windowsPath) const {
    const auto normal = normalizeWindowsPath(windowsPath);
    if (!normal) {
        return std::nullopt;
    }
    const auto found = roots_.find((*normal)[0]);
    if (found == roots_.end()) {
        return std::nullopt;
    }
    auto host = found->second;
    for (const auto& name : folderNames(*normal)) {
        host /= pathFromUtf8(name);
    }
    return host;
}

std::optional<std::string> DriveMap::toWindows(const std::filesystem::path& hostPath) const {
    const auto normal = hostPath.lexically_normal();
    std::optional<std::string> best;
    std::size_t bestDepth = 0;
    for (const auto& [letter, root] : roots_) {
        const auto relative = normal.lexically_relative(root);
        // A path outside the root comes out empty or starting with "..". The root itself gives
        // ".", which the loop below skips, leaving "D:\".
        if (relative.empty() || *relative.begin() == "..") {
            continue;
        }
        const auto depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
        // Depth counts path elements: with C: on "/" (1) and D: on "/media/usb" (3),
        // "/media/usb/Evt" becomes "D:\Evt". At equal depth the first letter in order wins.
        if (best && depth <= bestDepth) {
            continue;
        }
        std::string text{letter, ':', '\\'};
        bool first = true;
        bool windowsForm = true;
        for (const auto& name : relative) {
            // A trailing separator ends in an empty name: "D:\Meeting\" is "D:\Meeting".
            if (name.empty() || name == ".") {
                continue;
            }
            const auto utf8 = utf8Text(name);
            // A host name holding a backslash or a character Windows refuses has no Windows form.
            windowsForm = windowsForm && isWindowsName(utf8);
            text += first ? "" : "\\";
            text += utf8;
            first = false;
        }
        if (!windowsForm) {
            // Only the names below this root were checked, so a deeper root that already contains
            // the refused name can still give a form.
            continue;
        }
        best = text;
        bestDepth = depth;
    }
    return best;
}

DriveMapParse parseDriveMap(std::string_view text) {
    DriveMapParse result;
    // Set before the list is read, so that an entry for C: replaces it.
    result.drives.map("C:", "/");
    for (auto entry : splitFields(text, ';')) {
        entry = trimSpaces(entry);
        if (entry.empty()) {
            continue;
        }
        // Only the first "=" separates, so "D=/a=b" maps D: to "/a=b".
        const auto equals = entry.find('=');
        const auto letter = equals == std::string_view::npos
                                ? std::nullopt
                                : letterOf(trimSpaces(entry.substr(0, equals)));
        const auto root = equals == std::string_view::npos
                              ? std::filesystem::path()
                              : pathFromUtf8(trimSpaces(entry.substr(equals + 1)));
        // An entry without "=" has neither letter nor root and is rejected here, as is a relative
        // folder such as "D=usb".
        if (!letter || !root.is_absolute()) {
            result.rejected.emplace_back(entry);
            continue;
        }
        result.drives.map(std::string{*letter}, root);
    }
    return result;
}

DriveMapParse driveMapFromEnvironment() {
#ifdef _WIN32
    // Real drive letters: each drive of the machine is its own root.
    DriveMapParse result;
    // Bit 0 stands for A:, bit 1 for B: and so on; a mask of 12 means C: and D:.
    const DWORD present = GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if ((present & (DWORD{1} << (letter - 'A'))) != 0) {
            result.drives.map(std::string{letter}, std::string{letter, ':', '\\'});
        }
    }
    return result;
#else
    const char* drives = std::getenv("SIBRATARVEL_DRIVES");
    return parseDriveMap(drives == nullptr ? "" : drives);
#endif
}

} // namespace sibratarvel
