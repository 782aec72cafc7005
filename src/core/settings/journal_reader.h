#pragma once

#include "settings/journal.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// One line of a day's journal read back, so that a window opened again shows
// the day so far.
struct JournalRecord {
    std::string line; // the whole line as written, time first (UTF-8)
    JournalMark mark = JournalMark::written;
    bool modeNote = false;   // about the automatic mode, not about a file
    std::string fileRead;    // the file the export or conversion read, as the line names it
    std::string fileWritten; // the start list or result file it wrote, when it names one
};

// What a journal line says, by the words journalLine and the reports put in it.
JournalRecord parseJournalLine(std::string_view line);

// The lines of the journal file at `path`, oldest first; none when the file
// does not exist. Nothing, with why in `reason`, when it cannot be read.
std::optional<std::vector<JournalRecord>> readJournalFile(const std::filesystem::path& path,
                                                          std::string& reason);

} // namespace sibratarvel
