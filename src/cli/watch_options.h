#pragma once

#include "results/conversion_run.h"

#include <filesystem>

namespace sibratarvel::cli {

// What a run of `watch` is given: by its command line, or by a service's settings.
struct WatchOptions {
    std::filesystem::path cameraFolder;
    ConversionRequest conversion; // result folder, backup folder and camera style
    bool once = false;            // one look, then the end: a failed file is never tried again
    int intervalMs = 1000;
    int settleMs = -1; // the interval unless given
};

} // namespace sibratarvel::cli
