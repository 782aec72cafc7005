#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the folder and file lists show of a host folder. Names are UTF-8,
// sorted without regard to case as the operator reads them; names the host
// marks hidden (a leading ".") and names no Windows-form path could carry
// (a backslash, a colon...) are left out.
namespace sibratarvel {

// The sub-folders of `folder`; nothing when it cannot be read.
std::optional<std::vector<std::string>> listSubfolders(const std::filesystem::path& folder);

// The ordinary files of `folder` whose names match `pattern`; nothing when
// the folder cannot be read.
std::optional<std::vector<std::string>> listMatchingFiles(const std::filesystem::path& folder,
                                                          std::string_view pattern);

// Every entry of `folder` whose name matches `pattern`, files or not; nothing
// when the folder cannot be read.
std::optional<std::vector<std::string>> listMatchingEntries(const std::filesystem::path& folder,
                                                            std::string_view pattern);

// A file-name pattern with "*" and "?", matched without regard to case:
// "X.CL" matches "*.cl".
bool matchesPattern(std::string_view name, std::string_view pattern);

// Name order without regard to case; names equal but for case keep a fixed order.
bool lessIgnoringCase(std::string_view a, std::string_view b);

} // namespace sibratarvel
