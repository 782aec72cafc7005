// `sibratarvel-cli watch --once` against conversion-floor, side by side on one
// synthetic meeting of 2,000 races of 10 athletes: both read the same camera
// and race backup files and write the same result files. Each repetition runs
// both into emptied result folders, in alternating order, and checks every
// result file of both against the expected bytes.
#include "camera_file_generator.h"
#include "files/file_buffer.h"
#include "files/folder_listing.h"
#include "meeting_generator.h"
#include "results/conversion_run.h"
#include "startlist/export_run.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Handed to posix_spawn so that the programs run with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kRaces = 2000;
constexpr int kAthletes = 10;

// A result file as both programs must write it; the name is relative to the result folder.
struct Result {
    std::string name;
    std::string bytes;
};

// A file that cannot be opened reads as an empty string, so a missing result differs from any
// expected result that has bytes.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with its standard output thrown away; its wall time in seconds.
double run(const std::vector<std::string>& arguments, bool& succeeded) {
    // The pointers borrow the text of `arguments`, which must stay unchanged until the program is
    // spawned. posix_spawn wants the list closed by a null pointer.
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The clock covers the start of the process and the wait for its end, not only its work.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // Stays -1 when the spawn fails, so that counts as a failure. A wait status of 0 means a
    // normal exit with code 0; another exit code or a signal gives a nonzero status.
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    succeeded = status == 0;
    return took.count();
}

// The folders, files and expected results that both programs are measured on. The order of the
// constructor matters: the export fills tmp with the backup files that the conversions then read,
// and those conversions give both the expected bytes and the floor's plan.
struct Meeting {
    Meeting() {
        fs::remove_all(root);
        for (const char* folder : {"cl", "tmp", "csv", "lif"}) {
            fs::create_directories(root / folder);
        }
        const std::string evt = sibratarvel::bench::makeMeeting(kRaces, kAthletes);
        // The stream is a temporary, closed at the end of this statement, so the export reads a
        // complete file.
        std::ofstream(root / "meeting.evt", std::ios::binary) << evt;
        ok = sibratarvel::runExport(
                 {root / "meeting.evt", sibratarvel::CameraStyle::Star, root / "tmp", root / "csv"})
                 .succeeded() &&
             sibratarvel::bench::writeCameraFiles(evt, root / "cl");
        // The expected result of each camera file, and the floor's plan.
        std::ofstream plan(root / "plan", std::ios::binary);
        sibratarvel::ConversionBuffers buffers;
        const auto names = sibratarvel::listMatchingFiles(root / "cl", "*.cl");
        ok = ok && names.has_value();
        // When the folder could not be listed, the loop runs over nothing and `ok` is already
        // false.
        for (const auto& name : names.value_or(std::vector<std::string>())) {
            // The backup file shares the camera file's name up to the first dot: 1S1CAM.cl goes
            // with Temp1S1CAM.
            const std::string base = name.substr(0, name.find('.'));
            const auto outcome =
                sibratarvel::runConversion({root / "cl" / name, name, root / "lif",
                                            sibratarvel::CameraStyle::Star, root / "tmp"},
                                           buffers);
            // A warning would mean a bib read from the wrong columns or a
            // missing backup file: the meeting would not be a real one.
            ok = ok && outcome.resultWritten && outcome.warnings.empty();
            Result result{outcome.resultFile.filename().string(), bytesOf(outcome.resultFile)};
            // The byte count lets the floor read the result bytes whole although they may hold
            // line ends. Nothing separates them from the next record, so a wrong count would shift
            // all that follows.
            plan << (root / "cl" / name).string() << '\n'
                 << (root / "tmp" / ("Temp" + base)).string() << '\n'
                 << result.name << '\n'
                 << result.bytes.size() << '\n'
                 << result.bytes;
            // The move comes last because the plan record above still reads the name and bytes.
            expected.push_back(std::move(result));
        }
    }
    ~Meeting() { fs::remove_all(root); }

    // Without this, files left by the previous run could pass for results of the next. The folder
    // is made again because the floor opens it before it writes.
    void emptyResultFolder() const {
        fs::remove_all(root / "lif");
        fs::create_directories(root / "lif");
    }

    // The comparison finds missing or differing files, the count finds extra ones: 2000 right
    // files and a leftover temporary one make 2001, which fails.
    bool resultsAsExpected() const {
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "lif")) {
            ++files;
        }
        for (const auto& result : expected) {
            if (bytesOf(root / "lif" / result.name) != result.bytes) {
                return false;
            }
        }
        return files == expected.size();
    }

    const fs::path root = fs::temp_directory_path() / "sibratarvel-watch-bench";
    std::vector<Result> expected;
    // Stays false until the export and the camera files have succeeded, and falls back to false at
    // the first conversion that fails or warns.
    bool ok = false;
};

void watchOnceAgainstFloor(benchmark::State& state) {
    // Static, so one meeting serves all repetitions and is removed at exit.
    static const Meeting meeting;
    if (!meeting.ok) {
        state.SkipWithError("the meeting could not be made");
        return;
    }
    const fs::path& root = meeting.root;
    const std::vector<std::string> watch = {SIBRATARVEL_CLI,
                                            "watch",
                                            "--once",
                                            "--settle-ms",
                                            "0",
                                            "--camera",
                                            "star",
                                            "--lif-dir",
                                            (root / "lif").string(),
                                            "--backup-dir",
                                            (root / "tmp").string(),
                                            (root / "cl").string()};
    const std::vector<std::string> floor = {CONVERSION_FLOOR, (root / "plan").string(),
                                            (root / "lif").string()};
    int repetition = 0;
    for (auto _ : state) {
        double seconds[2] = {};
        for (int k = 0; k < 2; ++k) {
            const int which = (k + repetition) % 2; // 0: watch, 1: floor
            meeting.emptyResultFolder();
            bool succeeded = false;
            // Stored by program, not by turn, so seconds[0] is the watch whichever runs first. The
            // clock has stopped before the result files are checked.
            seconds[which] = run(which == 0 ? watch : floor, succeeded);
            if (!succeeded || !meeting.resultsAsExpected()) {
                state.SkipWithError(which == 0 ? "watch --once gave other result files"
                                               : "the floor gave other result files");
                return;
            }
        }
        ++repetition;
        // Only the watch counts as the benchmark's own time; the floor shows in the counters. A
        // watch of 3 s against a floor of 2 s gives a ratio of 1.5.
        state.SetIterationTime(seconds[0]);
        state.counters["watch_s"] = seconds[0];
        state.counters["floor_s"] = seconds[1];
        state.counters["ratio"] = seconds[0] / seconds[1];
    }
}

// Manual time keeps the emptying of folders and the checks out of the figures. Each repetition
// gives one time, and only the aggregates over the seven are reported.
BENCHMARK(watchOnceAgainstFloor)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
