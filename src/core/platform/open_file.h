#pragma once

#include <cstdio>
#include <filesystem>

// Files are opened by their path as the system holds it: wide on Windows, so a
// name outside the ANSI code page opens whole, and bytes elsewhere. Both set
// errno and return nullptr on failure.
namespace sibratarvel {

// Opens an existing ordinary file for reading bytes, without ever waiting:
// a pipe or a device is refused (EINVAL) rather than read.
std::FILE* openForReading(const std::filesystem::path& path);

// Creates a file for writing bytes; fails (EEXIST) when the name is taken.
std::FILE* createNewFile(const std::filesystem::path& path);

} // namespace sibratarvel
