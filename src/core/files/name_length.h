#pragma once

#include <filesystem>

namespace sibratarvel {

// True when the file name `name` (one component, in the host's form) is
// longer than the file system of `folder` lets a name be: 255 bytes on most
// Linux file systems, 255 UTF-16 units on Windows. No write could ever create
// it, so it is a refusal, not a failure to try again.
bool nameTooLongFor(const std::filesystem::path& folder, const std::filesystem::path& name);

} // namespace sibratarvel
