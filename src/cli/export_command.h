#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// `export EVENT_FILE --startlist-dir DIR --backup-dir DIR [--camera ...]`;
// the command's exit status is stored in `status` when it runs.
void addExportCommand(CLI::App& app, int& status);

} // namespace sibratarvel::cli
