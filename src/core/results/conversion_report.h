#pragma once

#include "platform/message.h"
#include "results/conversion_run.h"

namespace sibratarvel {

// The account of one camera-file conversion, as both front ends show it: the
// result file written, or why none was.
Message conversionReport(const ConversionRequest& request, const ConversionOutcome& outcome);

} // namespace sibratarvel
