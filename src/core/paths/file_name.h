#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sibratarvel {

// A file name built from outside text (a race identifier, a race title) is
// written only when it is one path component that Windows can hold as well,
// so that no write lands outside the folder chosen for it and a meeting gives
// the same files on every system. Refused: an empty name; a character among
// < > : " / \ | ? * or a control character; a name ending in a dot or a space
// ("." and ".." among them); a reserved device name (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9 and their superscript ¹ ² ³ forms, with or without
// an extension). Nothing when the name is fine, else why not in French,
// naming the character or the name.
std::optional<std::string> fileNameRefusal(std::string_view cp1252Name);

// `folder` joined with a cp1252 file name converted to the host's file-name
// encoding. Both the export and the import build race backup file paths with
// it, so a name written by one is found by the other.
std::filesystem::path childPath(const std::filesystem::path& folder, std::string_view cp1252Name);

// The cp1252 name of a host file name, the inverse of childPath: the core
// finds "Temp" + base name by the cp1252 name the export wrote. A name that is
// not valid UTF-8, or holds a character cp1252 lacks, is kept as its own bytes.
std::string cp1252FileName(std::string_view hostName);

} // namespace sibratarvel
