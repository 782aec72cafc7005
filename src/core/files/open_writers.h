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
// Linux tells it on a local file system to the file's owner and to a process
// with CAP_LEASE: a read lease is refused while a writer has the file open.
// Elsewhere the answer is unknown. One answer per system, in
// open_writers_<system>.cpp.
Writer writerOf(const std::filesystem::path& file);

// Whose files writerOf can answer for in this process, said when `watch` starts.
enum class WriterCheck {
    anyOwner, // every file (Windows; Linux with CAP_LEASE)
    ownFiles, // the files this process's user owns (Linux without CAP_LEASE)
    none,     // no file
};
WriterCheck writerCheck();

} // namespace sibratarvel
