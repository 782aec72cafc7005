#include "cli_runner.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace sibratarvel::test {

namespace {

// The unprivileged account may not reach the build tree (a checkout under
// /root or in a private temporary folder): it runs a copy in the capture folder.
std::string programFor(const TempDir& capture, bool unprivileged) {
    if (!unprivileged || geteuid() != 0) {
        return SIBRATARVEL_CLI;
    }
    namespace fs = std::filesystem;
    const auto copy = capture / "sibratarvel-cli";
    fs::copy_file(SIBRATARVEL_CLI, copy, fs::copy_options::overwrite_existing);
    const auto readAndRun = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(copy, readAndRun);
    fs::permissions(capture.path(), readAndRun);
    return copy.string();
}

pid_t spawn(const std::vector<std::string>& args, const TempDir& capture, bool unprivileged) {
    const auto outPath = capture / "out";
    const auto errPath = capture / "err";
    std::vector<std::string> argv{programFor(capture, unprivileged)};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& arg : argv) {
        raw.push_back(arg.data());
    }
    raw.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(out, 1);
        dup2(err, 2);
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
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
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readBytes(capture / "out");
    result.err = readBytes(capture / "err");
    return result;
}

} // namespace

CliResult runCli(const std::vector<std::string>& args, bool unprivileged) {
    TempDir capture;
    return collect(spawn(args, capture, unprivileged), capture);
}

RunningCli::RunningCli(const std::vector<std::string>& args) : pid_(spawn(args, capture_, false)) {}

RunningCli::~RunningCli() {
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
