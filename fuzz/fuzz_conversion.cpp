// The camera-file reader and the whole conversion, with a race backup file,
// on arbitrary bytes: no crash, and no file outside the result folder.
#include "fuzz_support.h"
#include "paths/file_name.h"
#include "results/conversion_run.h"

#include <cstdlib>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>

// The camera content is taken last and gets whatever bytes the style, name and backup leave, so
// any of these may be empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const sibratarvel::fuzz::Scratch scratch("sibratarvel-fuzz-conversion");
    scratch.reset({"cam", "tmp", "lif"});
    FuzzedDataProvider input(data, size);
    const auto style = static_cast<sibratarvel::CameraStyle>(input.ConsumeIntegralInRange(0, 2));
    const std::string base = input.ConsumeRandomLengthString(16);
    const std::string backup = input.ConsumeRandomLengthString(4096);
    const std::string camera = input.ConsumeRemainingBytesAsString();

    const std::string name = base + ".cl";
    const auto cameraFile = scratch.write(
        "cam/in.cl", reinterpret_cast<const std::uint8_t*>(camera.data()), camera.size());
    // The backup is stored as "Temp" plus the base, so a base of "12" gives "Temp12" beside the
    // camera name "12.cl". A refused name skips only the backup; the conversion still runs,
    // without it.
    if (!sibratarvel::fileNameRefusal("Temp" + base)) {
        const auto path = sibratarvel::childPath(scratch.root() / "tmp", "Temp" + base);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            std::ofstream(path, std::ios::binary) << backup;
        }
    }
    const auto outcome = sibratarvel::runConversion(
        {cameraFile, name, scratch.root() / "lif", style, scratch.root() / "tmp"});

    // The parent must equal the lif folder itself, so a result in a sub-folder of it aborts too.
    if (outcome.resultWritten && (outcome.resultFile.parent_path() != scratch.root() / "lif" ||
                                  !std::filesystem::is_regular_file(outcome.resultFile))) {
        std::abort();
    }
    if (!outcome.resultWritten && outcome.failure.empty()) {
        std::abort(); // a failure must never pass as success
    }
    // This sees only the top level of the tree, so the lif folder is counted separately below.
    sibratarvel::fuzz::expectOnly(scratch.root(), {"cam", "tmp", "lif"});
    std::size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.root() / "lif")) {
        // Anything but a regular file weighs 100, so one stray folder alone passes the limit of 1.
        written += entry.is_regular_file() ? 1 : 100;
    }
    if (written > 1) {
        std::abort();
    }
    return 0;
}
