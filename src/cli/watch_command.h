#pragma once

#include "watch_options.h"

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// `watch DOSSIER_CAMERA --lif-dir DOSSIER --backup-dir DOSSIER [--camera ...] [--once]
// [--interval-ms N]`: the automatic mode without a window. The command's exit
// status is stored in `status` when it ends.
void addWatchCommand(CLI::App& app, int& status);

// Watches as `options` say until stopped (or once); its exit status.
int runWatch(WatchOptions options);

} // namespace sibratarvel::cli
