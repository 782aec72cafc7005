#include "convert_command.h"
#include "export_command.h"
#include "messages.h"
#include "watch_command.h"

#include <CLI/CLI.hpp>
#include <exception>

int main(int argc, char** argv) {
    try {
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
        }
        return status;
    } catch (const std::exception& e) {
        // Out of memory or a file-system error nobody foresaw: still one line and a failure status.
        sibratarvel::cli::fail(
            sibratarvel::Message(std::string("erreur inattendue : ") + e.what()));
    } catch (...) {
        sibratarvel::cli::fail(sibratarvel::Message("erreur inattendue"));
    }
    return 1;
}
