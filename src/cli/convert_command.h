#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// `convert FICHIER_CL --lif-dir DOSSIER --backup-dir DOSSIER [--camera ...]`;
// the command's exit status is stored in `status` when it runs.
void addConvertCommand(CLI::App& app, int& status);

} // namespace sibratarvel::cli
