#pragma once

#include "support/temp_dir.h"

#include <optional>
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

// Who a background run runs as, when the test runs as root.
enum class Account {
    caller,
    nobody,  // "nobody", no capability: a user's shell
    service, // "nobody" with CAP_LEASE alone, as the systemd units run `watch`
};

// Whether a run as `account` can be started here; a reason when it cannot.
std::optional<std::string> cannotRunAs(Account account);

// sibratarvel-cli started in the background, for commands that run until
// they are told to stop by a signal (`watch`); POSIX only, as Windows sends
// no signal to another program.
class RunningCli {
  public:
    explicit RunningCli(const std::vector<std::string>& args, Account account = Account::caller);
    ~RunningCli(); // kills a run the test did not stop
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // What it has printed on standard output / standard error so far.
    std::string out() const;
    std::string err() const;
    // Sends `signal` and waits for the program to end.
    CliResult stop(int signal);
    // Sends `signal` (SIGSTOP, SIGCONT) and goes on.
    void send(int signal) const;

  private:
    TempDir capture_;
    pid_t pid_ = -1;
};
#endif

} // namespace sibratarvel::test
