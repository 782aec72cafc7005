#pragma once

#include "support/temp_dir.h"

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace sibratarvel::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs sibratarvel-cli with these arguments (UTF-8) and collects what it
// printed, lines ending in "\n" on every system.
// With `unprivileged`, a run started as root drops to the "nobody" account
// first, so that read-only folders refuse writes as they do for an operator;
// POSIX only (Windows folders have no write bits to take away).
CliResult runCli(const std::vector<std::string>& args, bool unprivileged = false);

#ifndef _WIN32

// sibratarvel-cli started in the background, for commands that run until
// they are told to stop by a signal (`watch`); POSIX only, as Windows sends
// no signal to another program.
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
#endif

} // namespace sibratarvel::test
