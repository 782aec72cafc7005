#pragma once

#include <filesystem>

namespace sibratarvel {

enum class Writer {
    holds, // another program has the file open for writing
    none,  // nobody has it open for writing
    unknown,
};

// Whether another program still holds `file` open for writing. Windows tells
// it: an open that refuses other writers fails with a sharing violation.
// Linux tells it on a local file system to the file's owner or an
// administrator: a read lease is refused while a writer has the file open.
// Elsewhere the answer is unknown.
Writer writerOf(const std::filesystem::path& file);

} // namespace sibratarvel
