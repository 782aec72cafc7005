#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sibratarvel {

// Replaces `target` with `content`: the bytes go to a temporary file in the
// same folder, which is then renamed over the target. A program watching the
// folder never sees half a file, and a failed write leaves the previous file
// whole and no temporary file behind. Returns false and sets `reason` on failure.
[[nodiscard]] bool replaceFile(const std::filesystem::path& target, std::string_view content,
                               std::string& reason);

} // namespace sibratarvel
