// The event-file reader, race naming and the whole export on arbitrary bytes.
#include "fuzz_support.h"
#include "startlist/export_run.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const sibratarvel::fuzz::Scratch scratch("sibratarvel-fuzz-export");
    scratch.reset({"csv", "tmp"});
    const auto evt = scratch.write("meet.evt", data, size);
    const auto style = size > 0 && (data[0] & 1) ? sibratarvel::CameraStyle::Star
                                                 : sibratarvel::CameraStyle::Trelmora;
    const auto outcome =
        sibratarvel::runExport({evt, style, scratch.root() / "tmp", scratch.root() / "csv"});
    // Every line read is shown, and the start list holds one line per non-empty line.
    if (!outcome.eventFileError && outcome.startListLines.size() > outcome.eventLines.size()) {
        std::abort();
    }
    sibratarvel::fuzz::expectOnly(scratch.root(), {"csv", "tmp", "meet.evt"});
    sibratarvel::fuzz::expectOnly(scratch.root() / "csv", {"Startlist.csv"});
    return 0;
}
