/*
 * Runs each conversion through the same buffers, after sweeping stale temporaries out of the
 * result folder when that is due.
 */
#include "results/conversion_session.h"

#include "files/atomic_file.h"

namespace sibratarvel {

ConversionOutcome ConversionSession::convert(const ConversionRequest& request) {
    sweep(request.resultFolder);
    return runConversion(request, buffers_);
}

void ConversionSession::sweep(const std::filesystem::path& resultFolder) {
    const auto now = std::chrono::steady_clock::now();
    // Another folder is swept at once, whatever the age of the last sweep.
    if (resultFolder == swept_ && now - sweptAt_ < kStaleTemporaryAge) {
        return;
    }
    removeStaleTemporaries(resultFolder, kStaleTemporaryAge);
    swept_ = resultFolder;
    sweptAt_ = now;
}

} // namespace sibratarvel
