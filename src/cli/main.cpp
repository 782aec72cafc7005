#include "cli/convert_command.h"
#include "cli/export_command.h"
#include "cli/messages.h"
#include "cli/watch_command.h"

#include <CLI/CLI.hpp>
#include <exception>

int main(int argc, char** argv) {
    CLI::App app{"SibraTarvel: TARVEL <-> SIBRA photo-finish conversions without a window",
                 "sibratarvel-cli"};
    app.require_subcommand(1);
    int status = 0;
    sibratarvel::cli::addExportCommand(app, status);
    sibratarvel::cli::addConvertCommand(app, status);
    sibratarvel::cli::addWatchCommand(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        // Out of memory or a file-system error nobody foresaw: still one line and a failure status.
        sibratarvel::cli::fail(std::string("erreur inattendue : ") + e.what());
        return 1;
    }
    return status;
}
