#pragma once

#include "paths/message.h"
#include "startlist/export_run.h"

namespace sibratarvel {

// The account of one start-list export, as both front ends show it: the start
// list written or why not, from which event file, how many backup files were
// written and where, which races have none, and the warnings.
Message exportReport(const ExportRequest& request, const ExportOutcome& outcome);

} // namespace sibratarvel
