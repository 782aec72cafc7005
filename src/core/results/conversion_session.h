#pragma once

#include "results/conversion_run.h"

#include <chrono>
#include <filesystem>

namespace sibratarvel {

// The conversions of one run of the program, one after another, reading
// their files into the same buffers.
class ConversionSession {
  public:
    ConversionOutcome convert(const ConversionRequest& request);

  private:
    // What a killed run left in the result folder goes at the first
    // conversion into it, and then at most once a minute, not at every file.
    void sweep(const std::filesystem::path& resultFolder);

    ConversionBuffers buffers_; // reused by every conversion
    std::filesystem::path swept_;
    std::chrono::steady_clock::time_point sweptAt_;
};

} // namespace sibratarvel
