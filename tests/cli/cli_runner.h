#pragma once

#include "support/temp_dir.h"

#include <string>
#include <sys/types.h>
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

// sibratarvel-cli started in the background, for commands that run until
// they are told to stop (`watch`).
class RunningCli {
  public:
    explicit RunningCli(const std::vector<std::string>& args);
    ~RunningCli(); // kills a run the test did not stop
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // What it has printed on standard output / standard error so far.
    std::string out() const;
    std::string err() const;
    // Sends `signal` and waits for the program to end.
    CliResult stop(int signal);

  private:
    TempDir capture_;
    pid_t pid_ = -1;
};

} // namespace sibratarvel::test
