#include "command_line.h"

#include "convert_command.h"
#include "empty_values.h"
#include "export_command.h"
#include "french_help.h"
#include "messages.h"
#include "parse_errors.h"
#include "system_wording.h"
#include "watch_command.h"
#ifdef _WIN32
#include "service_command_windows.h"
#endif

#include <CLI/CLI.hpp>
#include <exception>
#include <memory>

namespace sibratarvel::cli {

int runCommandLine(const std::vector<std::string>& arguments) {
    try {
        CLI::App app{"SibraTarvel : les conversions TARVEL ↔ SIBRA sans fenêtre, pour les scripts "
                     "et les PC de chronométrage sans écran.",
                     "sibratarvel-cli"};
        // Set before the commands are added: each command takes them from the program.
        app.formatter(std::make_shared<FrenchHelp>());
        app.set_help_flag("-h,--help", "affiche cette aide et quitte");
        // Each command says its own codes: it takes this footer, then puts its own.
        app.footer(std::string("Code de retour : 0 fait, 1 échec (le détail dans l'aide de la "
                               "commande), 2 arguments incorrects.\n") +
                   kWhereTheManualIs);
        app.set_version_flag("--version", "sibratarvel-cli " SIBRATARVEL_VERSION,
                             "affiche la version du programme et quitte");
        app.require_subcommand(1);
        // The same options everywhere: on Windows too "/Meeting/x.cl" is a path, not an option.
        app.allow_windows_style_options(false);
        int status = 0;
        addExportCommand(app, status);
        addConvertCommand(app, status);
        addWatchCommand(app, status);
#ifdef _WIN32
        addServiceCommand(app, status);
#endif
        const auto given = withEmptyValues(arguments);
        std::vector<const char*> pointers;
        pointers.reserve(given.size());
        for (const auto& argument : given) {
            pointers.push_back(argument.c_str());
        }
        try {
            app.parse(static_cast<int>(pointers.size()), pointers.data());
        } catch (const CLI::Success& e) {
            return app.exit(e); // --help or --version
        } catch (const CLI::ParseError& e) {
            fail(Message(parseErrorText(app, e)));
            return 2;
        }
        return status;
    } catch (const std::exception& e) {
        // Out of memory or a file-system error nobody foresaw: still one line and a failure status.
        fail(Message(std::string("erreur inattendue : ") + e.what()));
    } catch (...) {
        fail(Message("erreur inattendue"));
    }
    return 1;
}

} // namespace sibratarvel::cli
