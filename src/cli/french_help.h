#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// CLI11's help pages in French: "Utilisation :" with the whole command line
// spelt out, French headings, and each option's value as the operator types it.
class FrenchHelp : public CLI::Formatter {
  public:
    FrenchHelp();

    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_group(std::string group, bool isPositional,
                           std::vector<const CLI::Option*> opts) const override;
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
    std::string make_option_opts(const CLI::Option* opt) const override;
};

} // namespace sibratarvel::cli
