#pragma once

#include "paths/message.h"
#include "results/conversion_run.h"

namespace sibratarvel {

// The account of one camera-file conversion, as both front ends show it: the
// result file written and its warnings, or why none was written.
Message conversionReport(const ConversionRequest& request, const ConversionOutcome& outcome);

} // namespace sibratarvel
