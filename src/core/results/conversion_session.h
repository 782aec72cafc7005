#pragma once

#include "results/conversion_run.h"

namespace sibratarvel {

// The conversions of one run of the program, one after another, reading
// their files into the same buffers.
class ConversionSession {
  public:
    ConversionOutcome convert(const ConversionRequest& request) {
        return runConversion(request, buffers_);
    }

  private:
    ConversionBuffers buffers_; // reused by every conversion
};

} // namespace sibratarvel
