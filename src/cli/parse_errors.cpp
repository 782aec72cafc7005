#include "parse_errors.h"

#include <optional>

namespace sibratarvel::cli {

namespace {

std::string guillemets(const std::string& text) {
    return "« " + text + " »";
}

bool isOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// A file name may begin with "-" ("-x.cl"): say how to give it, since it
// reads as an option. Long options ("--forever") are plainly options.
std::string unknownOption(const std::string& argument) {
    std::string unknown = "option inconnue " + guillemets(argument);
    if (argument.starts_with("--")) {
        return unknown;
    }
    return unknown + " (un fichier dont le nom commence par « - » s'écrit " +
           guillemets("./" + argument) + " ou " + guillemets("-- " + argument) + ")";
}

// The first argument that looked like an option but named none.
std::optional<std::string> strayOption(const CLI::App& app, const CLI::App* command) {
    for (const CLI::App* where : {command, &app}) {
        if (where == nullptr) {
            continue;
        }
        for (const auto& argument : where->remaining()) {
            if (isOption(argument)) {
                return argument;
            }
        }
    }
    return std::nullopt;
}

// "export, convert ou watch".
std::string commandList(const CLI::App& app) {
    // A command without a group is for other programs, not for people.
    const auto commands =
        app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) {
            list += i + 1 == commands.size() ? " ou " : ", ";
        }
        list += commands[i]->get_name();
    }
    return list;
}

// The option the error names: CLI11 puts the option's name in every message
// about a value, so the longest name found there is the one at fault.
const CLI::Option* namedOption(const CLI::App& command, const std::string& message) {
    const CLI::Option* found = nullptr;
    for (const CLI::Option* opt : command.get_options()) {
        const auto name = opt->get_name();
        if (message.find(name) != std::string::npos &&
            (found == nullptr || name.size() > found->get_name().size())) {
            found = opt;
        }
    }
    return found;
}

std::string missing(const CLI::App& app, const CLI::App* command) {
    if (command == nullptr) {
        const auto extras = app.remaining();
        if (extras.empty()) {
            return "commande manquante : " + commandList(app);
        }
        return (isOption(extras.front()) ? "option inconnue " : "commande inconnue ") +
               guillemets(extras.front()) + " ; commandes : " + commandList(app);
    }
    // "service" alone: its own commands are missing.
    if (!command->get_subcommands({}).empty() && command->get_subcommands().empty()) {
        return "commande manquante : " + commandList(*command);
    }
    // "convert -x.cl": the file was taken for an option, so the file seems missing.
    if (const auto stray = strayOption(app, command)) {
        return unknownOption(*stray);
    }
    for (const CLI::Option* opt : command->get_options()) {
        if (opt->get_required() && opt->count() == 0) {
            return opt->get_positional() ? "argument " + opt->get_name() + " manquant"
                                         : "option " + opt->get_name() + " manquante";
        }
    }
    return "argument obligatoire manquant";
}

std::string extra(const CLI::App& app) {
    const auto extras = app.remaining(true);
    if (extras.empty()) {
        return "argument en trop";
    }
    return isOption(extras.front()) ? unknownOption(extras.front())
                                    : "argument en trop " + guillemets(extras.front());
}

std::string badValue(const CLI::Option* opt) {
    const auto& values = opt->results();
    const std::string value = values.empty() ? std::string() : values.back();
    return (value.empty() ? std::string("valeur vide") : "valeur " + guillemets(value)) +
           " refusée pour " + opt->get_name() + " — " + opt->get_description();
}

std::string valueCount(const CLI::Option* opt) {
    return opt->results().empty() ? "valeur manquante après " + opt->get_name()
                                  : "option " + opt->get_name() + " donnée plusieurs fois";
}

std::string sentence(const CLI::App& app, const CLI::App* command, const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return missing(app, command);
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        return extra(app);
    }
    const CLI::Option* opt = namedOption(command != nullptr ? *command : app, error.what());
    if (opt != nullptr) {
        if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr ||
            dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
            return badValue(opt);
        }
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
            return valueCount(opt);
        }
    }
    return "arguments incorrects";
}

} // namespace

std::string parseErrorText(const CLI::App& app, const CLI::ParseError& error) {
    // The command the error is in, down to "service install".
    const CLI::App* command = nullptr;
    std::string help = app.get_name();
    for (auto parsed = app.get_subcommands(); !parsed.empty();
         parsed = command->get_subcommands()) {
        command = parsed.front();
        help += " " + command->get_name();
    }
    help += " --help";
    return sentence(app, command, error) + " ; voir " + help;
}

} // namespace sibratarvel::cli
