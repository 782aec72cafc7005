#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// Windows only: `service install|remove|start|stop [--instance NOM]`, which
// makes `watch` a Windows service with the settings of
// %ProgramData%\SibraTarvel\NOM.conf and its journal in
// %ProgramData%\SibraTarvel\NOM\; `service run` is what the service manager starts.
void addServiceCommand(CLI::App& app, int& status);

} // namespace sibratarvel::cli
