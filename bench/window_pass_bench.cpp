// The window's first pass of the automatic mode over a meeting of new races,
// beside `sibratarvel-cli watch --once` on the same folders: the pass's time,
// the window's processor time, the slowest answer of its event loop during
// the pass (a 5 ms probe timer, as the operator's clicks would wait), and its
// share of one core once idle. Offscreen; run by hand:
//   cmake --preset release && cmake --build --preset release --target window_pass_bench
//   build/release/bench/window_pass_bench
#include "camera_file_generator.h"
#include "meeting_generator.h"
#include "startlist/export_run.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kAthletes = 10;

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A meeting exported, its camera files in the camera folder, a portable
// settings folder naming its folders on drive D.
struct Meeting {
    explicit Meeting(int races) {
        fs::remove_all(root);
        for (const char* folder : {"evt", "cl", "tmp", "csv", "lif", "prog/TmpSibra"}) {
            fs::create_directories(root / folder);
        }
        const std::string evt = sibratarvel::bench::makeMeeting(races, kAthletes);
        std::ofstream(root / "evt/meeting.evt", std::ios::binary) << evt;
        ok = sibratarvel::runExport({root / "evt/meeting.evt", sibratarvel::CameraStyle::Star,
                                     root / "tmp", root / "csv"})
                 .succeeded() &&
             sibratarvel::bench::writeCameraFiles(evt, root / "cl");
    }
    ~Meeting() { fs::remove_all(root); }

    // New races: no result file yet, and a journal of the day started afresh.
    void startAfresh() const {
        fs::remove_all(root / "lif");
        fs::create_directories(root / "lif");
        fs::remove_all(root / "prog/TmpSibra");
        fs::create_directories(root / "prog/TmpSibra");
        std::ofstream(root / "prog/TmpSibra/TempDir.ini", std::ios::binary)
            << ";D:\\evt;D:\\csv;D:\\cl;D:\\lif;D:\\tmp;1;\r\n";
    }

    sibratarvel::Platform platform() const {
        return {root / "prog/TmpSibra", root,
                sibratarvel::parseDriveMap("C=/;D=" + root.string()).drives,
                sibratarvel::systemTimeOfDay, sibratarvel::systemDate,
                // The benchmark opens no guide.
                fs::path(), [](const fs::path&) { return false; }};
    }

    const fs::path root = fs::temp_directory_path() / "sibratarvel-window-bench";
    bool ok = false;
};

void BM_WindowFirstPass(benchmark::State& state) {
    const int races = static_cast<int>(state.range(0));
    Meeting meeting(races);
    if (!meeting.ok) {
        state.SkipWithError("the meeting could not be written");
        return;
    }
    double slowest = 0;
    double processor = 0;
    double idle = 0;
    for (auto _ : state) {
        meeting.startAfresh();
        sibratarvel::MainWindow window(meeting.platform());
        window.show();
        window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
        window.findChild<QPushButton*>("fonctionauto")->click();
        auto* timer1 = window.findChild<QTimer*>("Timer1");
        auto* slices = window.findChild<QTimer*>("passSlices");
        auto* written = window.findChild<QListWidget*>("Listlif");

        QEventLoop loop;
        QElapsedTimer clock;
        qint64 lastAnswer = 0;
        qint64 slowestAnswer = 0;
        QTimer probe;
        probe.setInterval(5);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            slowestAnswer = std::max(slowestAnswer, now - lastAnswer);
            lastAnswer = now;
            if (written->count() >= races && !slices->isActive()) {
                loop.quit();
            }
        });
        const double before = processorSeconds();
        clock.start();
        probe.start();
        // The first tick at once, as if its 4 s had gone by.
        QTimer::singleShot(0, timer1, [timer1] {
            QMetaObject::invokeMethod(timer1, "timeout", Qt::DirectConnection);
        });
        loop.exec();
        const double took = static_cast<double>(clock.elapsed()) / 1000;
        state.SetIterationTime(took);
        processor = processorSeconds() - before;
        slowest = static_cast<double>(slowestAnswer);

        // Idle: the mode runs on over a folder already converted.
        probe.stop();
        const double idleBefore = processorSeconds();
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        idle = 100 * (processorSeconds() - idleBefore) / 10;
        if (fs::is_empty(meeting.root / "lif")) {
            state.SkipWithError("no result file written");
        }
    }
    state.counters["window_cpu_s"] = processor;
    state.counters["slowest_answer_ms"] = slowest;
    state.counters["idle_cpu_pct"] = idle;
}
BENCHMARK(BM_WindowFirstPass)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// `sibratarvel-cli watch --once` on the same meeting, result folder emptied.
void BM_WatchOnce(benchmark::State& state) {
    const int races = static_cast<int>(state.range(0));
    Meeting meeting(races);
    const auto& root = meeting.root;
    std::vector<std::string> arguments = {SIBRATARVEL_CLI,
                                          "watch",
                                          (root / "cl").string(),
                                          "--lif-dir",
                                          (root / "lif").string(),
                                          "--backup-dir",
                                          (root / "tmp").string(),
                                          "--camera",
                                          "star",
                                          "--once"};
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        meeting.startAfresh();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            waitpid(pid, &status, 0);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        posix_spawn_file_actions_destroy(&actions);
        state.SetIterationTime(took.count());
        if (status != 0) {
            state.SkipWithError("watch --once failed");
        }
    }
}
BENCHMARK(BM_WatchOnce)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
