#include "empty_values.h"

namespace sibratarvel::cli {

// "--backup-dir=" is that option with an empty value: a setting left empty
// in a service's settings file expands so. CLI11 would take the next
// argument as its value ("--camera=star" as the folder): the empty value is
// handed to it as an argument of its own. After "--" every argument is a name.
std::vector<std::string> withEmptyValues(const std::vector<std::string>& arguments) {
    std::vector<std::string> given;
    given.reserve(arguments.size());
    bool names = false;
    for (const auto& argument : arguments) {
        names = names || argument == "--";
        if (!names && argument.size() > 3 && argument.starts_with("--") && argument.back() == '=' &&
            argument.find('=') == argument.size() - 1) {
            given.push_back(argument.substr(0, argument.size() - 1));
            given.emplace_back();
            continue;
        }
        given.push_back(argument);
    }
    return given;
}

} // namespace sibratarvel::cli
