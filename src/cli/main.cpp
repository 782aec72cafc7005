#include "convert_command.h"
#include "export_command.h"
#include "french_help.h"
#include "messages.h"
#include "parse_errors.h"
#include "utf8_command_line.h"
#include "watch_command.h"

#include <CLI/CLI.hpp>
#include <clocale>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    // System error texts (a folder that refuses a write) in the user's language.
    std::setlocale(LC_ALL, "");
    try {
        CLI::App app{"SibraTarvel : les conversions TARVEL ↔ SIBRA sans fenêtre, pour les scripts "
                     "et les PC de chronométrage sans écran.",
                     "sibratarvel-cli"};
        // Set before the commands are added: each command takes them from the program.
        app.formatter(std::make_shared<sibratarvel::cli::FrenchHelp>());
        app.set_help_flag("-h,--help", "affiche cette aide et quitte");
        app.footer("Code de retour : 0 fait, 1 une conversion a échoué, 2 arguments incorrects.\n"
                   "Manuel : man sibratarvel-cli");
        app.set_version_flag("--version", "sibratarvel-cli " SIBRATARVEL_VERSION,
                             "affiche la version du programme et quitte");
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
        } catch (const CLI::Success& e) {
            return app.exit(e); // --help or --version
        } catch (const CLI::ParseError& e) {
            sibratarvel::cli::fail(sibratarvel::Message(sibratarvel::cli::parseErrorText(app, e)));
            return 2;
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
