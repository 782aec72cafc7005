/*
 * Runs the command-line program as a child process on POSIX, its two output streams going to files
 * in a temporary folder, and hands back its exit status and text. The work falls into two halves,
 * starting the child under an account and waiting for it. A plain run does both in one call, while
 * a background run keeps the child in between, so that a test can signal it and read the files
 * midway. The folder carries the output from one half to the other, so it has to live as long as
 * the child.
 */
#include "cli_runner.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace sibratarvel::test {

namespace {

// The unprivileged account may not reach the build tree (a checkout under
// /root or in a private temporary folder): it runs a copy in the capture folder.
std::string programFor(const TempDir& capture, bool unprivileged) {
    // Without root no account change takes place, so the built program is run where it stands.
    if (!unprivileged || geteuid() != 0) {
        return SIBRATARVEL_CLI;
    }
    namespace fs = std::filesystem;
    const auto copy = capture / "sibratarvel-cli";
    fs::copy_file(SIBRATARVEL_CLI, copy, fs::copy_options::overwrite_existing);
    // The folder needs its execute bit for another account to reach the copy at all; write access
    // stays with the owner.
    const auto readAndRun = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(copy, readAndRun);
    fs::permissions(capture.path(), readAndRun);
    return copy.string();
}

// setpriv sets the account and the capabilities as systemd does for the units.
const char* const kSetpriv = "/usr/bin/setpriv";

pid_t spawn(const std::vector<std::string>& args, const TempDir& capture, Account account) {
    const bool unprivileged = account != Account::caller;
    const auto outPath = capture / "out";
    const auto errPath = capture / "err";
    std::vector<std::string> argv;
    // An ambient capability has to be inheritable too, hence the lease in both lists.
    if (account == Account::service && geteuid() == 0) {
        argv = {kSetpriv,
                "--reuid=65534",
                "--regid=65534",
                "--clear-groups",
                "--inh-caps=-all,+lease",
                "--ambient-caps=-all,+lease",
                "--bounding-set=-all,+lease"};
    }
    argv.push_back(programFor(capture, unprivileged));
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of argv, which must not change from here on; execv
    // expects the closing null.
    std::vector<char*> raw;
    for (auto& arg : argv) {
        raw.push_back(arg.data());
    }
    raw.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Opened before the account is dropped, since the capture folder gives other accounts no
        // write access.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(out, 1);
        dup2(err, 2);
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (account == Account::nobody && geteuid() == 0 &&
            (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(126);
        }
        execv(raw[0], raw.data());
        _exit(127);
    }
    return child;
}

CliResult collect(pid_t child, const TempDir& capture) {
    int status = 0;
    waitpid(child, &status, 0);
    CliResult result;
    // A run ended by a signal gets a status above 128, as in a shell: SIGKILL (9) gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readBytes(capture / "out");
    result.err = readBytes(capture / "err");
    return result;
}

} // namespace

CliResult runCli(const std::vector<std::string>& args, bool unprivileged) {
    TempDir capture;
    return collect(spawn(args, capture, unprivileged ? Account::nobody : Account::caller), capture);
}

std::optional<std::string> cannotRunAs(Account account) {
    if (account == Account::caller) {
        return std::nullopt;
    }
    if (geteuid() != 0) {
        return "the tests do not run as root: no account to drop to";
    }
    // Tries the very options a service run uses on a harmless command.
    if (account == Account::service &&
        std::system((std::string(kSetpriv) +
                     " --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all,+lease "
                     "--ambient-caps=-all,+lease --bounding-set=-all,+lease true 2>/dev/null")
                        .c_str()) != 0) {
        return std::string(kSetpriv) +
               " is missing or may not set capabilities here (a container without CAP_SETPCAP)";
    }
    return std::nullopt;
}

RunningCli::RunningCli(const std::vector<std::string>& args, Account account)
    : pid_(spawn(args, capture_, account)) {}

void RunningCli::send(int signal) const {
    kill(pid_, signal);
}

RunningCli::~RunningCli() {
    // After stop() the pid is -1, and kill(-1) would signal every process the tests may reach.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string RunningCli::out() const {
    return readBytes(capture_ / "out");
}

std::string RunningCli::err() const {
    return readBytes(capture_ / "err");
}

CliResult RunningCli::stop(int signal) {
    kill(pid_, signal);
    const CliResult result = collect(pid_, capture_);
    pid_ = -1;
    return result;
}

} // namespace sibratarvel::test
