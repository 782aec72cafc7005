#include "startlist/export_report.h"
#include "startlist/export_run.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

const std::filesystem::path kMeeting =
    std::filesystem::path(SIBRATARVEL_TEST_DATA) / "export" / "two-races.evt";

// Each output folder on a file system that is full: the files of the earlier
// export stay whole, no temporary file is left, and the outcome says so.
struct FullFolder {
    const char* what;
    const char* folder;
    const char* previousFile;
};

void PrintTo(const FullFolder& f, std::ostream* os) {
    *os << f.what;
}

class ExportOnAFullDisk : public ::testing::TestWithParam<FullFolder> {};

TEST_P(ExportOnAFullDisk, KeepsThePreviousFilesWhole) {
    test::TempDir dir;
    const auto full = dir / GetParam().folder;
    test::SmallDisk disk(full, 64 * 1024);
    if (!disk.available()) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    std::filesystem::create_directories(dir / "csv");
    std::filesystem::create_directories(dir / "tmp");
    const ExportRequest request{kMeeting, CameraStyle::Star, dir / "tmp", dir / "csv"};
    ASSERT_TRUE(runExport(request).succeeded());
    const auto previous = test::readBytes(full / GetParam().previousFile);
    const auto names = test::listFolder(full);
    const auto startlistBefore = test::readBytes(dir / "csv" / "Startlist.csv");

    disk.fill();
    const auto outcome = runExport(request);

    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(test::readBytes(full / GetParam().previousFile), previous);
    EXPECT_EQ(test::listFolder(full), ".filler " + names); // no temporary file left
    // A backup file that cannot be written keeps the start list as well:
    // no export is ever half done.
    EXPECT_FALSE(outcome.startlistWritten);
    EXPECT_TRUE(outcome.previousStartlistKept);
    EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv"), startlistBefore);
    const bool saysKept =
        exportReport(request, outcome)
            .render(hostPathName)
            .find("le Startlist.csv précédent est toujours en place") != std::string::npos;
    EXPECT_TRUE(saysKept);
    EXPECT_EQ(outcome.backupFailures.size(), std::string(GetParam().folder) == "tmp" ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Export, ExportOnAFullDisk,
                         ::testing::Values(FullFolder{"startlist_folder", "csv", "Startlist.csv"},
                                           FullFolder{"backup_folder", "tmp", "Temp13F1JUF"}),
                         [](const auto& row) { return std::string(row.param.what); });

} // namespace
} // namespace sibratarvel
