#include "french_help.h"

namespace sibratarvel::cli {

namespace {

// How an option is typed on the usage line: "--lif-dir DOSSIER", "--once".
std::string typed(const CLI::Option& opt) {
    std::string text = opt.get_name();
    if (!opt.get_option_text().empty()) {
        text += " " + opt.get_option_text();
    }
    return text;
}

} // namespace

FrenchHelp::FrenchHelp() {
    label("Positionals", "Arguments");
    column_width(32);
}

std::string FrenchHelp::make_usage(const CLI::App* app, std::string name) const {
    std::string usage = "Utilisation : " + name;
    for (const CLI::Option* opt : app->get_options()) {
        if (opt->get_positional()) {
            usage += " " + opt->get_name();
        }
    }
    for (const CLI::Option* opt : app->get_options()) {
        // A command's own --help is said once, on the program's usage line.
        if (opt->get_positional() || (app->get_parent() != nullptr && opt == app->get_help_ptr())) {
            continue;
        }
        usage += opt->get_required() ? " " + typed(*opt) : " [" + typed(*opt) + "]";
    }
    if (!app->get_subcommands({}).empty()) {
        usage += " COMMANDE …";
    }
    return usage + "\n";
}

std::string FrenchHelp::make_group(std::string group, bool isPositional,
                                   std::vector<const CLI::Option*> opts) const {
    std::string text = "\n" + group + " :\n";
    for (const CLI::Option* opt : opts) {
        text += make_option(opt, isPositional);
    }
    return text;
}

std::string FrenchHelp::make_subcommands(const CLI::App* app, CLI::AppFormatMode) const {
    const auto commands = app->get_subcommands({});
    if (commands.empty()) {
        return {};
    }
    std::string text = "\nCommandes :\n";
    for (const CLI::App* command : commands) {
        // A command without a group is for other programs, not for people.
        if (!command->get_group().empty()) {
            text += make_subcommand(command);
        }
    }
    return text;
}

std::string FrenchHelp::make_option_opts(const CLI::Option* opt) const {
    return opt->get_option_text().empty() ? std::string() : " " + opt->get_option_text();
}

} // namespace sibratarvel::cli
