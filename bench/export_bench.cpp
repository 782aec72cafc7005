#include "meeting_generator.h"
#include "startlist/export_run.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Exports a synthetic meeting of state.range(0) races x 10 athletes into a
// scratch folder; the bytes written grow with the square of the races, since
// each race's backup file also holds the races before it.
void exportMeeting(benchmark::State& state) {
    const auto root = fs::temp_directory_path() / "sibratarvel-export-bench";
    fs::remove_all(root);
    fs::create_directories(root / "csv");
    fs::create_directories(root / "tmp");
    const auto evt = root / "meeting.evt";
    {
        const auto text = sibratarvel::bench::makeMeeting(static_cast<int>(state.range(0)), 10);
        std::ofstream(evt, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    for (auto _ : state) {
        auto outcome = sibratarvel::runExport(
            {evt, sibratarvel::CameraStyle::Star, root / "tmp", root / "csv"});
        if (!outcome.succeeded()) {
            state.SkipWithError("export failed");
        }
        benchmark::DoNotOptimize(outcome);
    }
    fs::remove_all(root);
}

BENCHMARK(exportMeeting)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
