#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// Files are opened by their path as the system holds it: wide on Windows, so a
// name outside the ANSI code page opens whole, and bytes elsewhere. Both set
// errno and return nullptr on failure.
namespace sibratarvel {

// Opens an existing ordinary file for reading bytes, without ever waiting:
// a pipe or a device is refused (EINVAL) rather than read.
std::FILE* openForReading(const std::filesystem::path& path);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// The same, closed when dropped; on failure `reason` says why in the
// operator's words.
OpenFile openForReading(const std::filesystem::path& path, std::string& reason);

// Creates a file for writing bytes; fails (EEXIST) when the name is taken.
std::FILE* createNewFile(const std::filesystem::path& path);

} // namespace sibratarvel
