#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// `export FICHIER_EVT --startlist-dir DOSSIER --backup-dir DOSSIER [--camera ...]`;
// the command's exit status is stored in `status` when it runs.
void addExportCommand(CLI::App& app, int& status);

} // namespace sibratarvel::cli
