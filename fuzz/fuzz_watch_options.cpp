// The arguments of `watch` as a service manager hands them over, one per
// line of the input (settings left empty, with spaces, in any order): read
// as the command line reads them, then checked as `watch` checks them. No
// crash; an "--option=" never takes the next argument as its value; options
// that pass the checks name three folders and a positive interval.
#include "empty_values.h"
#include "parse_errors.h"
#include "watch_arguments.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"sibratarvel-cli", "watch"};
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(argument);
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sibratarvel::cli;
    const auto arguments = lines(data, size);
    const auto given = withEmptyValues(arguments);
    // Each "--name=" became "--name" and an empty value, nothing else moved.
    std::size_t added = 0;
    for (const auto& argument : given) {
        added += argument.empty() ? 1 : 0;
    }
    for (const auto& argument : arguments) {
        added -= argument.empty() ? 1 : 0;
    }
    if (given.size() != arguments.size() + added) {
        std::abort();
    }
    CLI::App app{"", "sibratarvel-cli"};
    app.allow_windows_style_options(false);
    WatchOptions options;
    addWatchArguments(app, options);
    std::vector<const char*> pointers;
    for (const auto& argument : given) {
        pointers.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::ParseError& e) {
        (void)parseErrorText(app, e);
        return 0;
    }
    if (!refusal(options) &&
        (options.cameraFolder.empty() || options.conversion.resultFolder.empty() ||
         options.conversion.backupFolder.empty() || options.intervalMs <= 0 ||
         settleTimes(options).withoutEvents < settleTimes(options).withEvents)) {
        std::abort();
    }
    return 0;
}
