#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// `convert CAMERA_FILE --lif-dir DIR --backup-dir DIR [--camera ...]`;
// the command's exit status is stored in `status` when it runs.
void addConvertCommand(CLI::App& app, int& status);

} // namespace sibratarvel::cli
