#pragma once

#include "files/file_result.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace sibratarvel {

// How far a replaced file must have gone when replaceFile returns.
enum class Durability {
    // Renamed into place; the system writes it out in its own time.
    renamed,
    // On disk, then renamed, then the rename itself on disk: a power cut never
    // leaves an empty or older result where TARVEL saw the new one.
    onDisk,
};

// Replaces `target` with `content`: the bytes go to a temporary file in the
// same folder, which is then renamed over the target. A program watching the
// folder never sees half a file, and a failed write leaves the previous file
// whole and no temporary file behind.
FileResult<> replaceFile(const std::filesystem::path& target, std::string_view content,
                         Durability durability = Durability::renamed);

// A temporary file unchanged for this long, and open for writing in no
// program, was left by a run that was killed: a write and its rename take far
// less, so another program writing in the same folder keeps its own.
inline constexpr std::chrono::minutes kStaleTemporaryAge{1};

// Removes the temporary files a killed run of the program left in `folder`
// (its own naming only), those unchanged for `age` that no program holds
// open for writing; returns how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder,
                                   std::filesystem::file_time_type::duration age);

} // namespace sibratarvel
