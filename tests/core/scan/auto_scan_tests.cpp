#include "results/conversion_run.h"
#include "scan/auto_scan.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The position rules on name lists, one row per situation the mode meets.
struct PositionCase {
    const char* what;
    Names list2;
    Names fichier2;
    Names converted; // in the order handed over
    Names list2After;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.what;
}

class PositionRules : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionRules, HandsOverEachNewNameOnceInNameOrder) {
    const auto& c = GetParam();
    Names list2 = c.list2;
    Names converted;
    scanByPosition(c.fichier2, list2, [&](std::size_t i) {
        // The name is in the shadow list before its conversion is attempted.
        EXPECT_NE(std::find(list2.begin(), list2.end(), c.fichier2[i]), list2.end());
        converted.push_back(c.fichier2[i]);
        return AfterFile::goOn;
    });
    EXPECT_EQ(converted, c.converted);
    EXPECT_EQ(list2, c.list2After);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, PositionRules,
    ::testing::Values(
        PositionCase{"empty folder", {}, {}, {}, {}},
        PositionCase{"all new at the start",
                     {},
                     {"1.cl", "2.cl", "3.cl"},
                     {"1.cl", "2.cl", "3.cl"},
                     {"1.cl", "2.cl", "3.cl"}},
        PositionCase{
            "caught up: nothing to do", {"1.cl", "2.cl"}, {"1.cl", "2.cl"}, {}, {"1.cl", "2.cl"}},
        PositionCase{"a new name sorting between converted ones",
                     {"a.cl", "c.cl", "d.cl"},
                     {"a.cl", "B.cl", "c.cl", "d.cl"},
                     {"B.cl"},
                     {"a.cl", "B.cl", "c.cl", "d.cl"}},
        PositionCase{"three new names in one pass, around a converted one",
                     {"c.cl"},
                     {"a.cl", "b.cl", "c.cl", "d.cl"},
                     {"a.cl", "b.cl", "d.cl"},
                     {"a.cl", "b.cl", "c.cl", "d.cl"}},
        PositionCase{"equal counts with different names: nothing",
                     {"a.cl", "b.cl"},
                     {"a.cl", "c.cl"},
                     {},
                     {"a.cl", "b.cl"}},
        PositionCase{"case counts when names are compared",
                     {"a.CL"},
                     {"A.cl", "a.CL"},
                     {"A.cl"},
                     {"A.cl", "a.CL"}}));

TEST(PositionRulesStop, EndsThePassAfterTheFileInHand) {
    Names list2;
    Names converted;
    const Names fichier2{"a.cl", "b.cl", "c.cl"};
    scanByPosition(fichier2, list2, [&](std::size_t i) {
        converted.push_back(fichier2[i]);
        return AfterFile::stop;
    });
    EXPECT_EQ(converted, Names{"a.cl"});
    EXPECT_EQ(list2, Names{"a.cl"});
}

// A camera folder as listed: every file one byte, written at the same moment.
std::vector<CameraFile> folderOf(const Names& names) {
    std::vector<CameraFile> files;
    for (const auto& name : names) {
        files.push_back({name, FileStamp{1}});
    }
    return files;
}

class Scan : public ::testing::Test {
  protected:
    // One pass a second later than the last.
    Names pass(const std::vector<CameraFile>& folder, AfterFile after = AfterFile::goOn) {
        Names converted;
        now += std::chrono::seconds(1);
        scan.pass(folder, now, [&](const CameraFile& file) {
            converted.push_back(file.name);
            return after;
        });
        return converted;
    }
    Names pass(const Names& names) { return pass(folderOf(names)); }

    AutoScan scan;
    AutoScan::Clock::time_point now;
};

TEST_F(Scan, AFileThatDoesNotChangeIsConvertedExactlyOnce) {
    EXPECT_EQ(pass(Names{"b.cl", "c.cl"}), (Names{"b.cl", "c.cl"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pass(Names{"b.cl", "c.cl"}), Names{});
    }
    EXPECT_EQ(pass(Names{"a.cl", "b.cl", "c.cl"}), Names{"a.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "b.cl", "c.cl"}), Names{});
}

TEST_F(Scan, ANameEntersList2BeforeItsConversion) {
    scan.pass(folderOf({"a.cl"}), now, [&](const CameraFile&) {
        EXPECT_EQ(scan.handedOver(), Names{"a.cl"});
        return AfterFile::goOn;
    });
}

TEST_F(Scan, AFailedConversionIsNotAttemptedAgainAndThePassGoesOn) {
    Names attempted;
    scan.pass(folderOf({"a.cl", "b.cl", "c.cl"}), now, [&](const CameraFile& file) {
        attempted.push_back(file.name);
        return AfterFile::goOn; // b's conversion fails: the caller reports it and goes on
    });
    EXPECT_EQ(attempted, (Names{"a.cl", "b.cl", "c.cl"}));
    EXPECT_EQ(pass(Names{"a.cl", "b.cl", "c.cl"}), Names{});
}

TEST_F(Scan, StoppedPassLeavesTheRestForTheNextPass) {
    scan.pass(folderOf({"a.cl", "b.cl", "c.cl"}), now,
              [](const CameraFile&) { return AfterFile::stop; });
    EXPECT_EQ(scan.handedOver(), Names{"a.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "b.cl", "c.cl"}), (Names{"b.cl", "c.cl"}));
}

// A pass over a whole meeting runs in slices: each goes on where the last
// stopped, with the files the pass found ready, and only the pass's end
// gives its retries back.
TEST_F(Scan, AStoppedPassResumesAtTheNextFile) {
    Names converted;
    const auto oneFile = [&](const CameraFile& file) {
        converted.push_back(file.name);
        return file.name == "b.cl" ? AfterFile::retryLater : AfterFile::stop;
    };
    EXPECT_FALSE(scan.pass(folderOf({"a.cl", "b.cl", "c.cl", "d.cl"}), now, oneFile));
    EXPECT_TRUE(scan.passOpen());
    EXPECT_EQ(converted, Names{"a.cl"});
    // b asks for a retry and the slice goes on to c.
    EXPECT_FALSE(scan.resume(oneFile));
    EXPECT_EQ(converted, (Names{"a.cl", "b.cl", "c.cl"}));
    EXPECT_EQ(scan.handedOver(), (Names{"a.cl", "b.cl", "c.cl"}));
    EXPECT_TRUE(scan.resume(oneFile));
    EXPECT_FALSE(scan.passOpen());
    EXPECT_EQ(converted, (Names{"a.cl", "b.cl", "c.cl", "d.cl"}));
    EXPECT_EQ(scan.handedOver(), (Names{"a.cl", "c.cl", "d.cl"}));
    // A file that came during the slices waits for the next pass, with the retry.
    EXPECT_EQ(pass(Names{"a.cl", "b.cl", "c.cl", "d.cl", "e.cl"}), (Names{"b.cl", "e.cl"}));
}

TEST_F(Scan, AClosedPassLeavesWhatItDidNotReachToTheNextPass) {
    const auto stop = [](const CameraFile&) { return AfterFile::stop; };
    scan.pass(folderOf({"a.cl", "b.cl", "c.cl"}), now, stop);
    scan.closePass();
    EXPECT_FALSE(scan.passOpen());
    EXPECT_TRUE(scan.resume(stop)); // nothing left to go on with
    EXPECT_EQ(scan.handedOver(), Names{"a.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "b.cl", "c.cl"}), (Names{"b.cl", "c.cl"}));
}

TEST_F(Scan, AChangedLifFolderConvertsEveryFileAgain) {
    pass(Names{"a.cl", "b.cl"});
    scan.forgetAll();
    EXPECT_TRUE(scan.handedOver().empty());
    EXPECT_EQ(pass(Names{"a.cl", "b.cl"}), (Names{"a.cl", "b.cl"}));
}

// Without forgetting the names that left the folder, the positions shift and
// the file after a removed one is converted again at every pass.
TEST_F(Scan, ARemovedFileDoesNotMakeTheNextOneConvertAgain) {
    pass(Names{"a.cl", "b.cl", "c.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "c.cl"}), Names{});
    EXPECT_EQ(pass(Names{"a.cl", "c.cl"}), Names{});
    EXPECT_EQ(scan.handedOver(), (Names{"a.cl", "c.cl"}));
    EXPECT_EQ(pass(Names{"a.cl", "c.cl", "d.cl"}), Names{"d.cl"});
}

TEST_F(Scan, ARenamedFileIsConvertedOnceUnderItsNewName) {
    pass(Names{"a.cl", "b.cl", "c.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "c.cl", "z.cl"}), Names{"z.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "c.cl", "z.cl"}), Names{});
}

TEST_F(Scan, ARemovedLastFileDoesNotHideTheNextArrival) {
    pass(Names{"a.cl", "b.cl"});
    pass(Names{"a.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "c.cl"}), Names{"c.cl"});
}

TEST_F(Scan, AFileThatReappearsIsNewAndConvertedOnce) {
    pass(Names{"a.cl", "b.cl"});
    pass(Names{"a.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "b.cl"}), Names{"b.cl"});
    EXPECT_EQ(pass(Names{"a.cl", "b.cl"}), Names{});
}

// Without comparing size and time with those handed over, a listing read
// while the camera was still writing would stay the race's result for good.
TEST_F(Scan, AFileThatChangedAfterItsConversionIsConvertedAgainOnce) {
    auto folder = folderOf({"a.cl", "b.cl", "c.cl"});
    pass(folder);

    auto grown = folder;
    grown[1].stamp.size = 2;
    EXPECT_EQ(pass(grown), Names{"b.cl"});
    EXPECT_EQ(pass(grown), Names{});

    auto touched = grown;
    touched[2].stamp.modified += 1'000'000'000;
    EXPECT_EQ(pass(touched), Names{"c.cl"});
    EXPECT_EQ(pass(touched), Names{});
}

TEST_F(Scan, ChangedAndNewFilesGoInNameOrder) {
    auto folder = folderOf({"b.cl", "d.cl"});
    pass(folder);
    folder[1].stamp.size = 9;
    folder.insert(folder.begin(), CameraFile{"a.cl", FileStamp{1}});
    folder.insert(folder.begin() + 2, CameraFile{"c.cl", FileStamp{1}});
    EXPECT_EQ(pass(folder), (Names{"a.cl", "c.cl", "d.cl"}));
}

TEST_F(Scan, AReplacementWithTheSameSizeAndTimeIsConvertedAgain) {
    auto folder = folderOf({"a.cl"});
    pass(folder);
    folder[0].stamp.identity = 7;
    EXPECT_EQ(pass(folder), Names{"a.cl"});
    EXPECT_EQ(pass(folder), Names{});
}

// A failure on the output side is tried again at every pass until it
// succeeds; a file that did not change is then left alone again.
TEST_F(Scan, AConversionToRetryIsHandedOverAgainUntilItSucceeds) {
    const auto folder = folderOf({"a.cl", "b.cl", "c.cl"});
    EXPECT_EQ(pass(folder, AfterFile::retryLater), (Names{"a.cl", "b.cl", "c.cl"}));
    EXPECT_TRUE(scan.handedOver().empty());
    EXPECT_EQ(pass(folder, AfterFile::retryLater), (Names{"a.cl", "b.cl", "c.cl"}));
    EXPECT_EQ(pass(folder), (Names{"a.cl", "b.cl", "c.cl"}));
    EXPECT_EQ(pass(folder), Names{});
    EXPECT_EQ(scan.handedOver(), (Names{"a.cl", "b.cl", "c.cl"}));
}

// Settling: a file is handed over once it stayed the same for the settle time.
class Settling : public ::testing::Test {
  protected:
    Names passAt(int milliseconds, const std::vector<CameraFile>& folder) {
        Names converted;
        scan.pass(folder, AutoScan::Clock::time_point(std::chrono::milliseconds(milliseconds)),
                  [&](const CameraFile& file) {
                      converted.push_back(file.name);
                      return AfterFile::goOn;
                  });
        return converted;
    }
    AutoScan scan{std::chrono::milliseconds(1000)};
};

TEST_F(Settling, AFileIsConvertedOnlyAfterStayingTheSameForTheSettleTime) {
    const auto folder = folderOf({"a.cl"});
    EXPECT_EQ(passAt(0, folder), Names{});
    EXPECT_EQ(scan.settling(), Names{"a.cl"});
    EXPECT_EQ(passAt(999, folder), Names{});
    EXPECT_EQ(passAt(1000, folder), Names{"a.cl"});
    EXPECT_TRUE(scan.settling().empty());
    EXPECT_EQ(passAt(5000, folder), Names{});
}

TEST_F(Settling, ACameraWritingInChunksIsConvertedOnceWhenItHasFinished) {
    auto folder = folderOf({"a.cl", "b.cl"});
    EXPECT_EQ(passAt(0, folder), Names{});
    // a.cl grows at every look, pauses shorter than the settle time.
    for (int t = 600; t <= 3000; t += 600) {
        folder[0].stamp.size += 100;
        EXPECT_EQ(passAt(t, folder), t == 1200 ? Names{"b.cl"} : Names{}) << t;
    }
    EXPECT_EQ(passAt(3599, folder), Names{});
    EXPECT_EQ(passAt(4000, folder), Names{"a.cl"});
}

TEST_F(Settling, AConvertedFileRewrittenLaterSettlesAgain) {
    auto folder = folderOf({"a.cl"});
    passAt(0, folder);
    EXPECT_EQ(passAt(1000, folder), Names{"a.cl"});
    folder[0].stamp.size = 5;
    EXPECT_EQ(passAt(2000, folder), Names{});
    EXPECT_EQ(passAt(3000, folder), Names{"a.cl"});
}

TEST_F(Settling, ARetryNeedsNoSecondSettling) {
    const auto folder = folderOf({"a.cl"});
    passAt(0, folder);
    Names tried;
    scan.pass(folder, AutoScan::Clock::time_point(std::chrono::milliseconds(1000)),
              [&](const CameraFile& file) {
                  tried.push_back(file.name);
                  return AfterFile::retryLater;
              });
    EXPECT_EQ(tried, Names{"a.cl"});
    EXPECT_EQ(passAt(1100, folder), Names{"a.cl"});
}

TEST_F(Settling, TheNextDueMomentIsWhenTheEarliestFileSettlesOrARetryIsDue) {
    using std::chrono::milliseconds;
    const auto at = [](int ms) { return AutoScan::Clock::time_point(milliseconds(ms)); };
    const milliseconds retryAfter(300);
    EXPECT_EQ(scan.nextDue(retryAfter), std::nullopt);
    auto folder = folderOf({"b.cl"});
    passAt(0, folder);
    folder = folderOf({"a.cl", "b.cl"});
    passAt(400, folder);
    EXPECT_EQ(scan.nextDue(retryAfter), at(1000)); // b.cl, seen first
    folder[1].stamp.size = 9;                      // b.cl written again
    passAt(500, folder);
    EXPECT_EQ(scan.nextDue(retryAfter), at(1400)); // now a.cl
    scan.pass(folder, at(1400), [](const CameraFile& file) {
        return file.name == "a.cl" ? AfterFile::retryLater : AfterFile::goOn;
    });
    EXPECT_EQ(scan.nextDue(retryAfter), at(1500)); // b.cl, before the retry at 1700
    passAt(1500, folder);                          // b.cl goes, a.cl is retried and succeeds
    EXPECT_EQ(scan.nextDue(retryAfter), std::nullopt);
}

// The real folder and the real conversion: a file removed after the listing
// fails to convert, the next one is converted, and the following pass forgets
// the removed name without converting anything again.
TEST(ScanOnAFolder, AFileRemovedBetweenListingAndConversion) {
    test::TempDir dir;
    fs::create_directory(dir / "lif");
    for (const char* name : {"a.cl", "b.cl", "c.cl"}) {
        dir.write(name, std::string("SIBRA\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nCourse ") + name +
                            "\r\nRang\r\n");
    }
    AutoScan scan;
    const auto listing = readCameraFolder(dir.path());
    ASSERT_TRUE(listing);
    fs::remove(dir / "b.cl");
    Names written;
    Names failed;
    const auto convert = [&](const CameraFile& file) {
        const auto outcome = runConversion(
            {dir / file.name, file.name, dir / "lif", CameraStyle::Trelmora, dir.path()});
        (outcome.resultWritten ? written : failed).push_back(file.name);
        return AfterFile::goOn;
    };
    scan.pass(listing->files, AutoScan::Clock::now(), convert);
    EXPECT_EQ(written, (Names{"a.cl", "c.cl"}));
    EXPECT_EQ(failed, Names{"b.cl"});
    EXPECT_EQ(test::listFolder(dir / "lif"), "COURSE A.CL.lif COURSE C.CL.lif");

    scan.pass(readCameraFolder(dir.path()).value().files, AutoScan::Clock::now(), convert);
    EXPECT_EQ(written.size() + failed.size(), 3u);
    EXPECT_EQ(scan.handedOver(), (Names{"a.cl", "c.cl"}));
}

} // namespace
} // namespace sibratarvel
