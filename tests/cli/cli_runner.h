#pragma once

#include <string>
#include <vector>

namespace sibratarvel::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs sibratarvel-cli with these arguments and collects what it printed.
// With `unprivileged`, a run started as root drops to the "nobody" account
// first, so that read-only folders refuse writes as they do for an operator.
CliResult runCli(const std::vector<std::string>& args, bool unprivileged = false);

} // namespace sibratarvel::test
