#pragma once

#include "results/conversion_run.h"

#include <filesystem>
#include <map>

namespace sibratarvel {

// The conversions of one run of the program. Two camera files whose titles
// give the same result file name replace each other's result: the
// replacement stays, as it always did, but the outcome warns about it,
// naming both camera files.
class ConversionSession {
  public:
    ConversionOutcome convert(const ConversionRequest& request);

  private:
    ConversionBuffers buffers_; // reused by every conversion
    std::map<std::filesystem::path, std::filesystem::path> writtenFrom_; // result -> camera file
};

} // namespace sibratarvel
