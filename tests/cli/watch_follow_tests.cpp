// `watch` following an event file beside the camera folder: one process,
// one log, the start list exported as `export` writes it.
#include "cli_runner.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"
#include "watch_output.h"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// Fixture event files are read from here and never passed to the CLI directly: event() copies one
// to evt/meet.evt, so a test can replace the followed file without touching the shared data.
const fs::path kData = fs::path(SIBRATARVEL_TEST_DATA) / "follow";

// Each test works in its own temporary tree. One-look tests pass --once through runCli and compare
// exit status, output and files; the others keep a RunningCli alive, wait for a log line before
// the next change, then stop it with SIGTERM and examine the complete output.
class WatchFollow : public ::testing::Test {
  protected:
    // create_directories is needed because ref/csv and ref/tmp have a parent that does not exist
    // yet. The ref pair receives the output of a plain `export`, kept apart from what watch writes
    // so the two can be compared.
    WatchFollow() {
        for (const char* folder : {"cl", "lif", "tmp", "csv", "evt", "ref/csv", "ref/tmp"}) {
            fs::create_directories(dir / folder);
        }
    }
    // The value of --interval-ms must stay the last of the fixed arguments:
    // TheEventFileIsNotHeldBackByTheCameraInterval finds it by counting back from the end.
    std::vector<std::string> args(std::vector<std::string> extra) const {
        std::vector<std::string> all{"watch",           (dir / "cl").string(),
                                     "--lif-dir",       (dir / "lif").string(),
                                     "--backup-dir",    (dir / "tmp").string(),
                                     "--event-file",    (dir / "evt/meet.evt").string(),
                                     "--startlist-dir", (dir / "csv").string(),
                                     "--interval-ms",   "50"};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
    // The target name is the same for every fixture, so a second call during a run looks like the
    // meeting being saved again.
    void event(const char* fixture) const {
        dir.write("evt/meet.evt", test::readBytes(kData / fixture));
    }
    // The file name carries the race code that is looked up in the start list, while the title
    // decides the name of the LIF file. Races in one test therefore need different titles to get
    // separate results.
    void camera(const std::string& name, const std::string& title) const {
        dir.write("cl/" + name, test::cameraListing(
                                    CameraStyle::Trelmora, title,
                                    {{"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"}}));
    }
    std::string startlist() const { return test::readBytes(dir / "csv/Startlist.csv"); }
    test::TempDir dir;
};

TEST_F(WatchFollow, EventFileAndStartListFolderGoTogether) {
    // Built by hand because args() already holds both options, and the cases need one of them
    // absent or empty.
    const std::vector<std::string> base{"watch",        (dir / "cl").string(),
                                        "--lif-dir",    (dir / "lif").string(),
                                        "--backup-dir", (dir / "tmp").string()};
    const struct {
        std::vector<std::string> extra;
        const char* said;
    } cases[] = {
        {{"--event-file", (dir / "evt/meet.evt").string()}, "sans dossier de la liste de départ"},
        {{"--startlist-dir", (dir / "csv").string()}, "sans fichier d'événements à suivre"},
        {{"--event-file", "", "--startlist-dir", (dir / "csv").string()},
         "sans fichier d'événements à suivre"},
    };
    for (const auto& c : cases) {
        auto all = base;
        all.insert(all.end(), c.extra.begin(), c.extra.end());
        const auto r = runCli(all);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "csv/Startlist.csv"));
    }
}

// One look: the event file is exported as `export` exports it, and said.
TEST_F(WatchFollow, OnceExportsTheEventFileAsExportDoes) {
    event("day.evt");
    const auto r = runCli(args({"--once"}));
    EXPECT_EQ(r.status, 0) << r.err;
    // regex_match covers the whole output, so any extra line, such as a second export or a camera
    // conversion, fails the test.
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex("\\d\\d:\\d\\d:\\d\\d Startlist\\.csv mis à jour depuis « meet\\.evt » "
                          ": 3 courses, 3 ajoutées \\(ajoutées : 12S1CAM, 12S2CAM, 13F1JUF\\)\n")))
        << r.out;
    const auto e = runCli({"export", (dir / "evt/meet.evt").string(), "--startlist-dir",
                           (dir / "ref/csv").string(), "--backup-dir", (dir / "ref/tmp").string()});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(startlist(), test::readBytes(dir / "ref/csv/Startlist.csv"));
    // Only the names of the backup files are compared here; the start list above is compared byte
    // for byte.
    EXPECT_EQ(test::listFolder(dir / "tmp"), test::listFolder(dir / "ref/tmp"));
}

// A file that is no event file leaves the start list in place and fails the look.
TEST_F(WatchFollow, OnceRefusalKeepsTheStartList) {
    dir.write("csv/Startlist.csv", "\r\n\r\n12S1CAM;;;;;;;;100;100m CAM\r\n");
    // The literal is split after \x7f because E is a hexadecimal digit and would be taken into the
    // escape. The length is explicit because a string built from the pointer alone would end at
    // the first null byte, after four characters.
    dir.write("evt/meet.evt", std::string("\x7f"
                                          "ELF\0\0binaire",
                                          12));
    const auto r = runCli(args({"--once"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("n'est pas un fichier d'événements"), std::string::npos) << r.err;
    EXPECT_EQ(startlist(), "\r\n\r\n12S1CAM;;;;;;;;100;100m CAM\r\n");
}

// A restart over a meeting already converted: one line for all of it.
TEST_F(WatchFollow, RestartSaysTheFilesUpToDateInOneLine) {
    for (const char* race : {"12S1CAM", "12S2CAM", "13F1JUF"}) {
        camera(std::string(race) + ".cl", std::string("Course ") + race);
    }
    const std::vector<std::string> plain{"watch",
                                         (dir / "cl").string(),
                                         "--lif-dir",
                                         (dir / "lif").string(),
                                         "--backup-dir",
                                         (dir / "tmp").string(),
                                         "--once",
                                         "--settle-ms",
                                         "0"};
    // This run writes the three LIF files that the next one must find up to date.
    ASSERT_EQ(runCli(plain).status, 0);
    const auto again = runCli(plain);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(std::regex_match(again.out,
                                 std::regex("\\d\\d:\\d\\d:\\d\\d 3 fichiers caméra déjà à jour "
                                            "dans .*lif \\(fichiers LIF laissés tels quels\\)\n")))
        << again.out;
    // One file up to date keeps its own line.
    fs::remove(dir / "cl/12S2CAM.cl");
    // With one camera file removed and this one given a new title, 12S1CAM.cl is the only one of
    // the three still up to date, which is too few for the grouped line.
    camera("13F1JUF.cl", "Course 13F1JUF bis");
    const auto one = runCli(plain);
    EXPECT_NE(one.out.find("12S1CAM.cl -> "), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("(déjà à jour, laissé tel quel)"), std::string::npos) << one.out;
}

// Re-seeded while watch runs: the start list follows, the camera's files
// go on being converted, and a camera file of the withdrawn race is
// converted with a warning.
TEST_F(WatchFollow, StartListFollowsWhileCameraFilesAreConverted) {
    event("day.evt");
    test::RunningCli watch(args({}));
    // The first export must be logged before the file is replaced. Otherwise the first look could
    // read the re-seeded version and report its races as added, with none modified or withdrawn.
    ASSERT_TRUE(test::waitFor([&] { return watch.out().find("3 ajoutées") != std::string::npos; }))
        << watch.out() << watch.err();
    camera("12S1CAM.cl", "100m CAM");
    event("reseeded.evt");
    // From 12S1CAM, 12S2CAM and 13F1JUF, the new version adds 12S3CAM and drops 13F1JUF, so the
    // list still holds three races, one of them modified.
    ASSERT_TRUE(test::waitFor([&] {
        return watch.out().find("1 ajoutée, 1 modifiée, 1 retirée") != std::string::npos;
    })) << watch.out()
        << watch.err();
    EXPECT_NE(startlist().find("12S3CAM"), std::string::npos);
    // The backup file of a withdrawn race stays in place although the race has left the start
    // list.
    EXPECT_TRUE(fs::exists(dir / "tmp/Temp13F1JUF"));
    // Written only after the update is logged, so the race is checked against the new list and the
    // warning is certain to be due.
    camera("13F1JUF.cl", "4X100m JUF");
    ASSERT_TRUE(test::waitFor([&] {
        return watch.out().find("13F1JUF.cl -> ") != std::string::npos;
    })) << watch.out()
        << watch.err();
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(r.status, 0);
    // Exactly one conversion: updating the start list must not make watch convert the camera files
    // again.
    EXPECT_EQ(test::conversionsByFile(r.out)["12S1CAM.cl"], 1) << r.out;
    EXPECT_NE(r.err.find("attention : 13F1JUF.cl : la course « 13F1JUF » n'est pas dans "
                         "Startlist.csv"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("12S1CAM.cl : la course"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("fichier d'événements « " + (dir / "evt/meet.evt").string() + " » suivi"),
              std::string::npos)
        << r.err;
    // Two updates are the first export and the re-seeded one; the looks in between, which found
    // nothing new, are not counted.
    EXPECT_NE(r.err.find("Startlist.csv mis à jour 2 fois"), std::string::npos) << r.err;
}

// The event file has its own looks: a camera folder looked at every 10 s
// does not hold its export back for as long.
TEST_F(WatchFollow, TheEventFileIsNotHeldBackByTheCameraInterval) {
    event("day.evt");
    // The settle time is set apart because a run given only --interval-ms can report that same
    // value as its settle time, which would be ten seconds here.
    auto all = args({"--settle-ms", "100"});
    // args() gives 12 entries and the two extras make 14, so size() - 3 is index 11, the "50"
    // after --interval-ms.
    all[all.size() - 3] = "10000"; // --interval-ms
    test::RunningCli watch(all);
    // Five seconds is half the camera interval, so an export that waited a full interval would
    // miss the limit. EXPECT rather than ASSERT lets the test go on to stop the process and check
    // its status.
    EXPECT_TRUE(test::waitFor([&] { return watch.out().find("3 ajoutées") != std::string::npos; },
                              std::chrono::seconds(5)))
        << watch.out() << watch.err();
    EXPECT_EQ(watch.stop(SIGTERM).status, 0);
}

} // namespace
} // namespace sibratarvel
