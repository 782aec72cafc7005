#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Folder paths as the operator sees and stores them: "D:\Meeting\Evt", "C:\".
// Held as UTF-8 text; the settings files carry them in cp1252.
namespace sibratarvel {

// A path in its one written form: upper-case drive letter, colon, backslash,
// folder names separated by one backslash, no trailing backslash except at a
// drive root. "\" and "/" both separate folders; "." and ".." are resolved.
// Nothing when the text is not a path from a drive root or a folder name holds
// a character Windows refuses (control characters, < > : " | ? *).
std::optional<std::string> normalizeWindowsPath(std::string_view text);

// "D:" for a text made of a drive letter and a colon only, such as the drive
// a drive list hands to its folder list; nothing otherwise.
std::optional<std::string> driveOnly(std::string_view text);

// The drive ("D:") a path lies on, upper case; nothing when it has none.
std::optional<std::string> driveOf(std::string_view windowsPath);

// The folder names below the drive root of a normalized path.
std::vector<std::string> folderNames(std::string_view windowsPath);

} // namespace sibratarvel
