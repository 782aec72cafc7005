#include "results/conversion_run.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

const std::filesystem::path kCamera =
    std::filesystem::path(SIBRATARVEL_TEST_DATA) / "results" / "worked-star.cl";

// A result folder on a full file system: the result file of the earlier run
// stays whole, no temporary file is left, and the outcome says no file was written.
TEST(ConversionOnAFullDisk, KeepsThePreviousResultFileWhole) {
    test::TempDir dir;
    test::SmallDisk disk(dir / "lif", 64 * 1024);
    if (!disk.available()) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    const ConversionRequest request{kCamera, "12S2CAM.cl", dir / "lif", CameraStyle::Star,
                                    dir / "tmp"};
    const auto first = runConversion(request);
    ASSERT_TRUE(first.resultWritten) << first.failure.render(hostPathName);
    const auto previous = test::readBytes(first.resultFile);
    const auto names = test::listFolder(dir / "lif");

    // TARVEL's names arrive: the result is to change.
    dir.write("tmp/Temp12S2CAM", "12,S,2,100m CAM,\r\n4,305,Hugues,BERNARD,AC EXEMPLE\r\n");
    disk.fill();
    const auto outcome = runConversion(request);

    EXPECT_FALSE(outcome.resultWritten);
    EXPECT_FALSE(outcome.failure.empty());
    EXPECT_TRUE(outcome.retryable);
    EXPECT_EQ(test::readBytes(first.resultFile), previous);
    EXPECT_EQ(test::listFolder(dir / "lif"), ".filler " + names);
}

} // namespace
} // namespace sibratarvel
