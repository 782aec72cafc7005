#include "camera_listing.h"
#include "cli_runner.h"
#include "support/temp_dir.h"
#include "watch_output.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// `text` matched as it is by a regular expression.
std::string literal(const std::string& text) {
    static const std::regex special(R"([\\^$.|?*+()\[\]{}])");
    return std::regex_replace(text, special, R"(\$&)");
}

const std::vector<test::CameraResult> kResults{
    {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"},
    {"2", "5", "17", "PETIT", "Noe", "STADE ESSAI", "12.01"},
};

class WatchCommand : public ::testing::Test {
  protected:
    WatchCommand() {
        for (const char* folder : {"cl", "lif", "tmp"}) {
            fs::create_directory(dir / folder);
        }
    }
    std::vector<std::string> watchArgs(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"watch",        (dir / "cl").string(),
                                      "--lif-dir",    (dir / "lif").string(),
                                      "--backup-dir", (dir / "tmp").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    void camera(const std::string& name, const std::string& title) const {
        dir.write("cl/" + name, test::trelmoraListing(title, kResults));
    }
    int linesOf(const std::string& text) const {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    test::TempDir dir;
};

TEST_F(WatchCommand, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases{
        {"watch"},
        {"watch", (dir / "cl").string(), "--lif-dir", (dir / "lif").string()},
        {"watch", (dir / "cl").string(), "--backup-dir", (dir / "tmp").string()},
        watchArgs({"--interval-ms", "0"}),
        watchArgs({"--interval-ms", "-5"}),
        watchArgs({"--interval-ms", "soon"}),
        watchArgs({"--camera", "nikon"}),
        watchArgs({"--once", "extra"}),
    };
    for (const auto& args : cases) {
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.back() << "\n" << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(runCli({"watch", "--help"}).status, 0);
}

TEST_F(WatchCommand, AMissingFolderIsNamedOnOneLineAndNothingIsDone) {
    camera("a.cl", "Course A");
    const struct {
        int position; // of the folder argument replaced by a missing one
        const char* named;
    } cases[] = {{1, "dossier caméra"}, {3, "dossier lif"}, {5, "dossier de sauvegarde"}};
    for (const auto& c : cases) {
        auto args = watchArgs({"--once"});
        args[static_cast<std::size_t>(c.position)] = (dir / "missing").string();
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 1) << c.named;
        EXPECT_EQ(linesOf(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find((dir / "missing").string()), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(test::listFolder(dir / "lif"), "");
}

TEST_F(WatchCommand, OncePassConvertsEveryCameraFileInNameOrder) {
    camera("b.cl", "Course B");
    camera("A.CL", "Course A");
    camera("c.cl", "Course C");
    camera(".hidden.cl", "Course H");
    dir.write("cl/notes.txt", "x");
    dir.write("tmp/TempA", "7,S,1,Course A,\r\n4,305,Jean,DUPONT,CLUB TARVEL\r\n");

    const auto r = runCli(watchArgs({"--once"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lif = [this](const char* name) { return literal((dir / "lif" / name).string()); };
    const std::regex expected("\\d\\d:\\d\\d:\\d\\d A\\.CL -> " + lif("COURSE A.lif") +
                              "\n"
                              "\\d\\d:\\d\\d:\\d\\d b\\.cl -> " +
                              lif("COURSE B.lif") +
                              "\n"
                              "\\d\\d:\\d\\d:\\d\\d c\\.cl -> " +
                              lif("COURSE C.lif") + "\n");
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
    EXPECT_EQ(test::listFolder(dir / "lif"), "COURSE A.lif COURSE B.lif COURSE C.lif");

    // The file is converted with the camera's layout and the race backup file.
    const auto courseA = test::readBytes(dir / "lif" / "COURSE A.lif");
    EXPECT_EQ(courseA.rfind("7,S,1,Course A,", 0), 0u) << courseA;
    EXPECT_NE(courseA.find("\r\n1,305,4,DUPONT,Jean,CLUB TARVEL,11.84,\r\n"), std::string::npos)
        << courseA;
    EXPECT_NE(test::readBytes(dir / "lif" / "COURSE B.lif")
                  .find("\r\n2,17,5,Noe,PETIT,STADE ESSAI,12.01,\r\n"),
              std::string::npos);
}

TEST_F(WatchCommand, OncePassOnAnEmptyFolderSaysNothing) {
    const auto r = runCli(watchArgs({"--once"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// A title with a second "/" cannot name a LIF file: that race fails, the
// files after it are still converted, and the exit status says so.
TEST_F(WatchCommand, AFailedConversionIsReportedAndTheNextFileIsStillConverted) {
    camera("a.cl", "Course A");
    camera("b.cl", "Relais 1/2/3");
    camera("c.cl", "Course C");
    const std::regex expected("\\d\\d:\\d\\d:\\d\\d a\\.cl -> [^\n]*[/\\\\]COURSE A\\.lif\n"
                              "\\d\\d:\\d\\d:\\d\\d b\\.cl : aucun fichier lif écrit : .+\n"
                              "\\d\\d:\\d\\d:\\d\\d c\\.cl -> [^\n]*[/\\\\]COURSE C\\.lif\n");
    const auto once = runCli(watchArgs({"--once"}));
    EXPECT_EQ(once.status, 1) << once.out;
    EXPECT_TRUE(std::regex_match(once.out, expected)) << once.out;
#ifndef _WIN32
    // The same while watching until a signal, which Windows cannot send.
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    EXPECT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 3; }));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
#endif
}

#ifndef _WIN32
// A folder made unreadable needs POSIX permission bits; a run ended by a
// signal needs POSIX signals.
TEST_F(WatchCommand, FolderThatCannotBeReadInAOncePassFails) {
    camera("a.cl", "Course A");
    fs::permissions(dir / "cl", fs::perms::none);
    const auto r = runCli(watchArgs({"--once"}), true);
    fs::permissions(dir / "cl", fs::perms::owner_all);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("illisible"), std::string::npos) << r.err;
}

// Runs until a signal: files that arrive later are converted once each, and
// the signal ends the run cleanly with the usual exit status.
TEST_F(WatchCommand, WatchesUntilInterruptedConvertingEachFileOnce) {
    for (const int signal : {SIGINT, SIGTERM}) {
        fs::remove_all(dir / "cl");
        fs::create_directory(dir / "cl");
        camera("a.cl", "Course A");
        test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
        ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
        camera("b.cl", "Course B");
        ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 2; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // ten more passes
        const auto r = watch.stop(signal);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(test::conversionsByFile(r.out),
                  (std::map<std::string, int>{{"a.cl", 1}, {"b.cl", 1}}))
            << r.out;
    }
}

// A camera folder that goes away (a stick pulled out, a share lost) is
// reported once; when it comes back, only what is new is converted.
TEST_F(WatchCommand, AFolderThatGoesAwayIsReportedOnceAndWatchingGoesOn) {
    camera("a.cl", "Course A");
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    fs::rename(dir / "cl", dir / "away");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fs::rename(dir / "away", dir / "cl");
    camera("b.cl", "Course B");
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test::conversionsByFile(r.out),
              (std::map<std::string, int>{{"a.cl", 1}, {"b.cl", 1}}))
        << r.out;
    EXPECT_EQ(linesOf(r.err), 2) << r.err;
    EXPECT_NE(r.err.find("illisible"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("de nouveau lisible"), std::string::npos) << r.err;
}
#endif

} // namespace
} // namespace sibratarvel
