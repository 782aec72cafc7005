#include "camera_file_generator.h"
#include "results/conversion_run.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 2000;
constexpr int kResults = 10;
constexpr int kBackupLines = 20000;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string cameraFileName(int race) {
    return std::to_string(race) + "S1CAM.cl";
}

// 2,000 race backup files of 20,000 lines (about 1.4 GB) and two sets of
// camera files, written once for all repetitions and removed at exit.
struct Meeting {
    Meeting() {
        fs::remove_all(root);
        fs::create_directories(root / "lif");
        fs::create_directories(root / "tmp");
        for (const bool unknown : {false, true}) {
            fs::create_directories(cameraFolder(unknown));
        }
        for (int race = 1; race <= kFiles; ++race) {
            const int number = race + kFiles; // room for the earlier races' lines
            writeFile(root / "tmp" / ("Temp" + std::to_string(race) + "S1CAM"),
                      sibratarvel::bench::makeBackupFile(number, kResults, kBackupLines));
            for (const bool unknown : {false, true}) {
                writeFile(cameraFolder(unknown) / cameraFileName(race),
                          sibratarvel::bench::makeCameraFile(number, kResults, unknown));
            }
        }
    }
    ~Meeting() { fs::remove_all(root); }
    fs::path cameraFolder(bool unknownBibs) const { return root / (unknownBibs ? "cl1" : "cl0"); }

    const fs::path root = fs::temp_directory_path() / "sibratarvel-conversion-bench";
};

// One iteration converts 2,000 camera files of 10 results, each against its
// own race backup file of 20,000 lines. Arg 0: the bibs stand in the race's
// own lines at the end of the backup file; arg 1: no backup line holds them,
// so every athlete lookup goes through the whole file.
void convertCameraFiles(benchmark::State& state) {
    static const Meeting meeting;
    const fs::path cameraFolder = meeting.cameraFolder(state.range(0) != 0);
    for (auto _ : state) {
        for (int race = 1; race <= kFiles; ++race) {
            const std::string name = cameraFileName(race);
            auto outcome =
                sibratarvel::runConversion({cameraFolder / name, name, meeting.root / "lif",
                                            sibratarvel::CameraStyle::Star, meeting.root / "tmp"});
            if (!outcome.resultWritten) {
                state.SkipWithError(outcome.failure.render(sibratarvel::hostPathName).c_str());
                break;
            }
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.counters["per_file"] = benchmark::Counter(
        kFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(convertCameraFiles)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime()
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
