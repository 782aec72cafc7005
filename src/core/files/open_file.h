#pragma once

#include "files/file_result.h"

#include <cstdio>
#include <filesystem>
#include <memory>

// Files are opened by their path as the system holds it: wide on Windows, so a
// name outside the ANSI code page opens whole, and bytes elsewhere.
namespace sibratarvel {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens an existing ordinary file for reading bytes, without ever waiting:
// a pipe or a device is refused rather than read. Closed when dropped.
FileResult<OpenFile> openForReading(const std::filesystem::path& path);

// Creates a file for writing bytes; sets errno and returns nullptr on failure,
// EEXIST when the name is taken, which the caller answers with another name.
std::FILE* createNewFile(const std::filesystem::path& path);

} // namespace sibratarvel
