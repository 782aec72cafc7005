#pragma once

#include "paths/message.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sibratarvel {

// How one export or conversion ended, as the journal marks it.
enum class JournalMark {
    written, // everything was written
    warned,  // everything was written, with warnings the operator should read
    failed,  // nothing, or not everything, was written
};

// One line of the journal: the time, a word that makes failures and warnings
// stand out to an eye running down the file, then the outcome as the status
// line gave it (the file read, the file written or why not, the warnings).
// Line breaks inside the outcome become spaces, so one outcome stays one line.
std::string journalLine(std::string_view time, JournalMark mark, std::string_view outcome);

// The day's journal, Journal-AAAA-MM-JJ.txt in the settings folder: one line
// per export and conversion, appended as each one ends so that nothing is lost
// when the program is killed. UTF-8 with a byte-order mark, CR LF line ends:
// Notepad reads every path and name right whatever the machine's code page.
class Journal {
  public:
    explicit Journal(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The journal of `date` ("2016-06-15").
    std::filesystem::path file(std::string_view date) const;

    // Appends `line` (UTF-8) and CR LF to the journal of `date`, creating the
    // folder and the file when missing. Why not, when it could not; empty when written.
    Message append(std::string_view date, std::string_view line) const;

  private:
    std::filesystem::path folder_;
};

} // namespace sibratarvel
