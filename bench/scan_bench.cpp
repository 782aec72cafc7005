#include "scan/auto_scan.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Clock = sibratarvel::AutoScan::Clock;

// The idle cost of the automatic mode: a camera folder of state.range(0)
// files, every one already converted, so a pass reads the folder and finds
// nothing to do. It must stay well under the one-second interval.
class ConvertedFolder : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override {
        root_ = fs::temp_directory_path() / "sibratarvel-scan-bench";
        fs::remove_all(root_);
        fs::create_directories(root_);
        const std::string listing(2000, 'x');
        for (int64_t i = 0; i < state.range(0); ++i) {
            std::string name = std::to_string(100000 + i);
            name += "S1.cl";
            std::ofstream(root_ / name, std::ios::binary) << listing;
        }
        scan_.forgetAll();
        scan_.pass(sibratarvel::readCameraFolder(root_).value().files, Clock::now(),
                   [](const sibratarvel::CameraFile&) { return sibratarvel::AfterFile::goOn; });
    }
    void TearDown(benchmark::State&) override { fs::remove_all(root_); }

  protected:
    fs::path root_;
    sibratarvel::AutoScan scan_;
};

BENCHMARK_DEFINE_F(ConvertedFolder, idlePass)(benchmark::State& state) {
    int converted = 0;
    for (auto _ : state) {
        scan_.pass(sibratarvel::readCameraFolder(root_).value().files, Clock::now(),
                   [&](const sibratarvel::CameraFile&) {
                       ++converted;
                       return sibratarvel::AfterFile::goOn;
                   });
    }
    if (converted != 0) {
        state.SkipWithError("an unchanged file was converted again");
    }
}

// The same pass on a listing already read: what the scan itself costs.
BENCHMARK_DEFINE_F(ConvertedFolder, idleScanOnly)(benchmark::State& state) {
    const auto files = sibratarvel::readCameraFolder(root_).value().files;
    for (auto _ : state) {
        scan_.pass(files, Clock::now(),
                   [](const sibratarvel::CameraFile&) { return sibratarvel::AfterFile::goOn; });
    }
}

BENCHMARK_REGISTER_F(ConvertedFolder, idlePass)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(ConvertedFolder, idleScanOnly)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
