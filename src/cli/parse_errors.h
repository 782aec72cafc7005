#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace sibratarvel::cli {

// What was wrong with the arguments, in French, naming the option or argument
// at fault and the help page to read: CLI11's own texts are English, so each
// kind of parser error is told again from what the parser holds.
std::string parseErrorText(const CLI::App& app, const CLI::ParseError& error);

} // namespace sibratarvel::cli
