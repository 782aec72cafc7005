// The race backup file lookups against a plain reading of the last-match rule:
// every line that contains the search text overwrites each value with its
// field (trailing spaces removed), in file order.
#include "files/text_file.h"
#include "fuzz_support.h"
#include "results/race_backup_file.h"
#include "text/columns.h"
#include "text/fields.h"

#include <array>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const sibratarvel::fuzz::Scratch scratch("sibratarvel-fuzz-backup");
    scratch.reset({});
    FuzzedDataProvider input(data, size);
    const std::string search = input.ConsumeRandomLengthString(12);
    const std::size_t first = input.ConsumeIntegralInRange<std::size_t>(0, 6);
    const std::string content = input.ConsumeRemainingBytesAsString();
    const auto file = scratch.write(
        "Temp12S2CAM", reinterpret_cast<const std::uint8_t*>(content.data()), content.size());

    std::array<std::string, 3> found{"a", "b", "c"};
    // Kept from one input to the next, as a run of conversions keeps it.
    static sibratarvel::FileBuffer buffer;
    sibratarvel::RaceBackupFile backup(file, buffer);
    backup.takeLastMatch(search,
                         {{first, &found[0]}, {first + 1, &found[1]}, {first + 2, &found[2]}});

    std::array<std::string, 3> expected{"a", "b", "c"};
    const auto lines = sibratarvel::readAllLines(file);
    for (const auto& line : lines ? *lines : std::vector<std::string>{}) {
        if (line.empty() || line.find(search) == std::string::npos) {
            continue;
        }
        const auto fields = sibratarvel::splitFields(line, ',');
        for (std::size_t k = 0; k < expected.size(); ++k) {
            if (first + k < fields.size()) {
                expected[k] = sibratarvel::trimTrailingSpaces(fields[first + k]);
            }
        }
    }
    if (found != expected) {
        std::abort();
    }
    // A lane looked up among the race's own lines, the search text standing
    // for the race identifier: whatever the file, it neither crashes nor reads
    // past it (the sanitizers watch).
    std::string lane = "-";
    backup.takeLastRaceLineStartingWith(search, search.substr(0, 2) + ",,", {{first, &lane}});
    return 0;
}
