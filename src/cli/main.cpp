#include "convert_command.h"
#include "export_command.h"
#include "messages.h"
#include "utf8_command_line.h"
#include "watch_command.h"

#include <CLI/CLI.hpp>
#include <exception>

int main(int argc, char** argv) {
    try {
        CLI::App app{"SibraTarvel: TARVEL <-> SIBRA photo-finish conversions without a window",
                     "sibratarvel-cli"};
        app.require_subcommand(1);
        // The same options everywhere: on Windows too "/Meeting/x.cl" is a path, not an option.
        app.allow_windows_style_options(false);
        int status = 0;
        sibratarvel::cli::addExportCommand(app, status);
        sibratarvel::cli::addConvertCommand(app, status);
        sibratarvel::cli::addWatchCommand(app, status);
        sibratarvel::cli::useUtf8Console();
        const auto arguments = sibratarvel::cli::utf8Arguments(argc, argv);
        std::vector<const char*> pointers;
        pointers.reserve(arguments.size());
        for (const auto& argument : arguments) {
            pointers.push_back(argument.c_str());
        }
        try {
            app.parse(static_cast<int>(pointers.size()), pointers.data());
        } catch (const CLI::ParseError& e) {
            const int code = app.exit(e);
            return code == 0 ? 0 : 2;
        }
        return status;
    } catch (const std::exception& e) {
        // Out of memory or a file-system error nobody foresaw: still one line and a failure status.
        sibratarvel::cli::fail(std::string("erreur inattendue : ") + e.what());
    } catch (...) {
        sibratarvel::cli::fail("erreur inattendue");
    }
    return 1;
}
