#pragma once

#include "watch_options.h"

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// Runs `watch` with these options, refused ones included (exit status 2);
// returns its exit status.
int runWatch(const WatchOptions& options);

// `watch DOSSIER_CAMERA --lif-dir DOSSIER --backup-dir DOSSIER [--camera ...] [--once]
// [--interval-ms N]`: the automatic mode without a window. The command's exit
// status is stored in `status` when it ends.
void addWatchCommand(CLI::App& app, int& status);

} // namespace sibratarvel::cli
