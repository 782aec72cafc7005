#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sibratarvel {

// A file name built from outside text (a race identifier, a race title) must
// be exactly one path component, so that no write can land outside the folder
// chosen for it: no separator ("/" or "\"), no NUL, not "." or "..", not empty.
bool isSingleComponent(std::string_view cp1252Name);

// `folder` joined with a cp1252 file name converted to the host's file-name
// encoding. Both the export and the import build race backup file paths with
// it, so a name written by one is found by the other.
std::filesystem::path childPath(const std::filesystem::path& folder, std::string_view cp1252Name);

// The cp1252 name of a host file name, the inverse of childPath: the core
// finds "Temp" + base name by the cp1252 name the export wrote. A name that is
// not valid UTF-8, or holds a character cp1252 lacks, is kept as its own bytes.
std::string cp1252FileName(std::string_view hostName);

} // namespace sibratarvel
