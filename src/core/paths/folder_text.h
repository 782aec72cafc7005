#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts the pickers put in their labels and hand to the conversions.
namespace sibratarvel {

// The folder followed by one backslash, unless it already ends with one (a
// drive root "C:\"), so a file path never holds a second backslash.
std::string withSeparator(std::string_view folder);

// The folder text with separator followed by the file name.
std::string filePath(std::string_view folder, std::string_view name);

// The folders from the drive root down to `folder`, both included:
// "C:\", "C:\A", "C:\A\B". `folder` is a normalized Windows-form path.
std::vector<std::string> folderChain(std::string_view folder);

} // namespace sibratarvel
