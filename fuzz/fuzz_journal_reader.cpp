// A day's journal read back as the window reads it when opened again: any
// bytes, from a file a person may have edited in Notepad. No crash, one
// record per line, and the files a record names stand in its line.
#include "fuzz_support.h"
#include "settings/journal_reader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const sibratarvel::fuzz::Scratch scratch("fuzz_journal_reader");
    scratch.reset({});
    const auto file = scratch.write("Journal-2016-06-15.txt", data, size);
    std::string reason;
    const auto records = sibratarvel::readJournalFile(file, reason);
    if (!records) {
        return 0;
    }
    for (const auto& record : *records) {
        if (record.line.find(record.fileRead) == std::string::npos ||
            record.line.find(record.fileWritten) == std::string::npos) {
            std::abort();
        }
        const auto again = sibratarvel::parseJournalLine(record.line);
        if (again.mark != record.mark || again.fileRead != record.fileRead ||
            again.fileWritten != record.fileWritten || again.modeNote != record.modeNote) {
            std::abort();
        }
    }
    return 0;
}
