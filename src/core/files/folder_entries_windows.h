#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Windows only: a folder read in one walk of the wide Win32 listing, which
// gives each entry's kind, size and time with its name and takes folders of
// any length.
namespace sibratarvel {

struct FolderEntry {
    std::string name; // UTF-8
    bool folder = false;
    bool ordinaryFile = false; // neither a folder nor a device
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // last write, in 100 ns steps since 1601
};

// The entries of `folder`, "." and ".." left out, unsorted; nothing when it
// cannot be read to its end.
std::optional<std::vector<FolderEntry>> readFolderEntries(const std::filesystem::path& folder);

} // namespace sibratarvel
