#include "cli_runner.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"
#include "watch_output.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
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

const std::vector<ResultFields> kResults{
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
        dir.write("cl/" + name, test::cameraListing(CameraStyle::Trelmora, title, kResults));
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
    // The hidden file said once, not converted; one warning line per race
    // whose names could not be completed.
    EXPECT_EQ(r.err, "sibratarvel-cli: attention : .hidden.cl n'est pas converti : son nom "
                     "commence par un point : c'est un fichier caché\n"
                     "sibratarvel-cli: attention : A.CL : sans athlète dans le fichier de "
                     "sauvegarde « " +
                         (dir / "tmp" / "TempA").string() +
                         " », noms de la caméra gardés : dossard 17\n"
                         "sibratarvel-cli: attention : b.cl : pas de fichier de sauvegarde « " +
                         (dir / "tmp" / "Tempb").string() +
                         " » : les noms et les clubs sont ceux de la caméra ; épreuve, tour et "
                         "série laissés vides : le nom « b » ne se lit pas comme une course "
                         "(numéro d'épreuve, S, SF ou F, numéro de série)\n"
                         "sibratarvel-cli: attention : c.cl : pas de fichier de sauvegarde « " +
                         (dir / "tmp" / "Tempc").string() +
                         " » : les noms et les clubs sont ceux de la caméra ; épreuve, tour et "
                         "série laissés vides : le nom « c » ne se lit pas comme une course "
                         "(numéro d'épreuve, S, SF ou F, numéro de série)\n");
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
                  .find("\r\n2,17,5,PETIT,Noe,STADE ESSAI,12.01,\r\n"),
              std::string::npos);
}

TEST_F(WatchCommand, OncePassOnAnEmptyFolderSaysNothing) {
    const auto r = runCli(watchArgs({"--once"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// A title with a second "/" cannot name a LIF file: that race fails, the
// files after it are still converted, and the failure is said on both
// outputs. A single pass exits 1 for it; a run stopped by a signal ends
// normally, as a service manager expects.
TEST_F(WatchCommand, AFailedConversionIsReportedAndTheNextFileIsStillConverted) {
    camera("a.cl", "Course A");
    camera("b.cl", "Relais 1/2/3");
    camera("c.cl", "Course C");
    for (const bool once : {true, false}) {
        fs::remove_all(dir / "lif");
        fs::create_directory(dir / "lif");
        test::CliResult r;
        if (once) {
            r = runCli(watchArgs({"--once"}));
        } else {
            test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
            EXPECT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 3; }));
            r = watch.stop(SIGTERM);
        }
        EXPECT_EQ(r.status, once ? 1 : 0) << r.out;
        const std::regex expected("\\d\\d:\\d\\d:\\d\\d a\\.cl -> [^\n]*/COURSE A\\.lif\n"
                                  "\\d\\d:\\d\\d:\\d\\d b\\.cl : aucun fichier lif écrit : .+\n"
                                  "\\d\\d:\\d\\d:\\d\\d c\\.cl -> [^\n]*/COURSE C\\.lif\n");
        EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
        const std::string failure = "sibratarvel-cli: Aucun fichier LIF écrit pour « " +
                                    (dir / "cl" / "b.cl").string() + " » : ";
        // Standard error: the failure, between the run's first and last lines
        // when it runs as a service.
        const std::string said = test::withoutWarnings(r.err);
        EXPECT_EQ(linesOf(said), once ? 1 : 3) << r.err;
        EXPECT_NE(said.find(failure), std::string::npos) << r.err;
        if (!once) {
            EXPECT_EQ(said.rfind("sibratarvel-cli: surveillance de « ", 0), 0u) << r.err;
            EXPECT_EQ(said.substr(said.rfind('\n', said.size() - 2) + 1),
                      "sibratarvel-cli: fin de la surveillance : 2 fichiers LIF écrits, 0 déjà "
                      "à jour, 1 fichier caméra sans fichier LIF, 2 avertissements\n")
                << r.err;
        }
    }
}

// The first line names the camera chosen; a single pass, for scripts, has
// neither first nor last line.
TEST_F(WatchCommand, AnotherCamerasListingNamesTheOptionThatReadsIt) {
    camera("12S2CAM.cl", "100m CAM Serie 2"); // a Trelmora listing
    const auto r = runCli(watchArgs({"--once", "--camera", "star"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Pour la caméra Trelmora : --camera trelmora."), std::string::npos)
        << r.err;
    EXPECT_EQ(test::listFolder(dir / "lif"), "");
}

TEST_F(WatchCommand, TheFirstLineNamesTheCameraAndTheInterval) {
    test::RunningCli watch(watchArgs({"--camera", "star", "--interval-ms", "250"}));
    ASSERT_TRUE(test::waitFor([&] { return watch.err().find('\n') != std::string::npos; }));
    const auto r = watch.stop(SIGINT);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "sibratarvel-cli: surveillance de « " + (dir / "cl").string() +
                  " » toutes les 250 ms et à chaque fichier que la caméra ferme, conversion après "
                  "250 ms sans changement ; un fichier encore ouvert en écriture n'est pas "
                  "converti ; caméra Star ; "
                  "fichiers LIF dans « " +
                  (dir / "lif").string() + " », fichiers de sauvegarde dans « " +
                  (dir / "tmp").string() + " »");
    EXPECT_EQ(linesOf(r.err), 2) << r.err;
}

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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const char* folder : {"cl", "lif"}) {
            fs::remove_all(dir / folder);
            fs::create_directory(dir / folder);
        }
        camera("a.cl", "Course A");
        test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
        ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
        camera("b.cl", "Course B");
        ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 2; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // ten more passes
        const auto r = watch.stop(signal);
        EXPECT_EQ(r.status, 0) << r.err;
        // A first line says what is watched, a last one what the run did.
        EXPECT_EQ(test::withoutWarnings(r.err),
                  "sibratarvel-cli: surveillance de « " + (dir / "cl").string() +
                      " » toutes les 20 ms et à chaque fichier que la caméra ferme, conversion "
                      "après 20 ms sans changement ; un fichier encore ouvert en écriture n'est "
                      "pas converti ; caméra Trelmora ; fichiers LIF dans « " +
                      (dir / "lif").string() + " », fichiers de sauvegarde dans « " +
                      (dir / "tmp").string() +
                      " »\n"
                      "sibratarvel-cli: fin de la surveillance : 2 fichiers LIF écrits, 0 déjà "
                      "à jour, 0 fichier caméra sans fichier LIF, 2 avertissements\n");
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
    // Between the first and the last line: the outage and the return.
    EXPECT_EQ(linesOf(test::withoutWarnings(r.err)), 4) << r.err;
    EXPECT_NE(r.err.find("« " + (dir / "cl").string() + " » introuvable"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("de nouveau lisible"), std::string::npos) << r.err;
}

// A camera folder missing at the start (a card not yet in, a share not yet
// mounted) is waited for, said once, and converted from as soon as it appears.
TEST_F(WatchCommand, ACameraFolderMissingAtTheStartIsWaitedFor) {
    fs::remove(dir / "cl");
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.err()) == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // ten passes
    fs::create_directory(dir / "cl");
    camera("a.cl", "Course A");
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string folder = "« " + (dir / "cl").string() + " »";
    EXPECT_EQ(test::withoutWarnings(r.err),
              "sibratarvel-cli: surveillance de " + folder +
                  " dès qu'il apparaît ; caméra Trelmora ; fichiers LIF dans « " +
                  (dir / "lif").string() + " », fichiers de sauvegarde dans « " +
                  (dir / "tmp").string() +
                  " »\n"
                  "sibratarvel-cli: dossier caméra " +
                  folder +
                  " introuvable : il est attendu, et ses fichiers sont convertis dès qu'il "
                  "apparaît\n"
                  "sibratarvel-cli: dossier caméra " +
                  folder +
                  " présent : surveillance toutes les 20 ms et à chaque fichier que la caméra "
                  "ferme, conversion après 20 ms sans changement ; un fichier encore ouvert en "
                  "écriture n'est pas converti\n"
                  "sibratarvel-cli: fin de la surveillance : 1 fichier LIF écrit, 0 déjà à jour, "
                  "0 fichier caméra sans fichier LIF, 1 avertissement\n");
    EXPECT_EQ(test::conversionsByFile(r.out), (std::map<std::string, int>{{"a.cl", 1}})) << r.out;
}

// A failure on the output side is said once, tried again at every pass and
// converted once the lif folder is back; TARVEL never sees a partial file.
TEST_F(WatchCommand, AFailureOnTheOutputSideIsRetriedUntilTheFolderIsBack) {
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    // The lif folder goes once watch has checked it and said what it watches.
    ASSERT_TRUE(test::waitFor([&] { return watch.err().find('\n') != std::string::npos; }));
    fs::remove(dir / "lif");
    camera("a.cl", "Course A");
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // ten passes
    fs::create_directory(dir / "lif");
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(dir / "lif" / "COURSE A.lif"); }));
    const auto r = watch.stop(SIGTERM);
    const std::regex expected("\\d\\d:\\d\\d:\\d\\d a\\.cl : aucun fichier lif écrit : "
                              "[^\n]* ; nouvel essai à chaque passage\n"
                              "\\d\\d:\\d\\d:\\d\\d a\\.cl -> [^\n]*/COURSE A\\.lif\n");
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
}

// A refusal of the camera file itself waits for the file to change.
TEST_F(WatchCommand, ARefusedFileIsTriedAgainOnlyWhenItChanges) {
    dir.write("cl/a.cl", "SIBRA\r\n");
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(linesOf(watch.out()), 1) << watch.out();
    camera("a.cl", "Course A");
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(dir / "lif" / "COURSE A.lif"); }));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(test::conversionsByFile(r.out), (std::map<std::string, int>{{"a.cl", 2}})) << r.out;
}

// A file the camera writes in pieces, with pauses shorter than the settle
// time, reaches the lif folder once, complete.
TEST_F(WatchCommand, AFileWrittenInPiecesIsConvertedOnceWhenComplete) {
    const std::string listing = test::cameraListing(CameraStyle::Trelmora, "Course A", kResults);
    test::RunningCli watch(watchArgs({"--interval-ms", "20", "--settle-ms", "300"}));
    for (std::size_t end = 100; end < listing.size(); end += 100) {
        dir.write("cl/a.cl", listing.substr(0, end));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    dir.write("cl/a.cl", listing);
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(test::conversionsByFile(r.out), (std::map<std::string, int>{{"a.cl", 1}})) << r.out;
    EXPECT_NE(test::readBytes(dir / "lif" / "COURSE A.lif").find("PETIT"), std::string::npos);
}

TEST_F(WatchCommand, APipeNamedLikeACameraFileIsSkippedWithOneMessage) {
    ASSERT_EQ(mkfifo((dir / "cl" / "pipe.cl").c_str(), 0600), 0);
    camera("a.cl", "Course A");
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(test::conversionsByFile(r.out), (std::map<std::string, int>{{"a.cl", 1}})) << r.out;
    const auto err = test::withoutWarnings(r.err);
    const std::string skipped =
        "sibratarvel-cli: pipe.cl n'est pas un fichier ordinaire : il n'est pas lu\n";
    ASSERT_NE(err.find(skipped), std::string::npos) << err;
    EXPECT_EQ(err.find(skipped), err.rfind(skipped)) << err;
}

// A camera folder on Linux or a share may hold names the window's lists and
// watch leave out, which convert would take: each is said once.
TEST_F(WatchCommand, NamesItWillNotConvertAreSaidOnce) {
    camera("a.cl", "Course A");
    camera(".b.cl", "Course B");
    camera("c:d.cl", "Course C");
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(test::conversionsByFile(r.out), (std::map<std::string, int>{{"a.cl", 1}})) << r.out;
    for (const std::string said :
         {"attention : .b.cl n'est pas converti : son nom commence par un point",
          "attention : c:d.cl n'est pas converti : son nom contient « : »"}) {
        ASSERT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(said), r.err.rfind(said)) << r.err;
    }
}

// Two races whose titles give the same result file: the later replaces the
// earlier, as TARVEL expects, but the operator is told, in this run or a later one.
TEST_F(WatchCommand, TwoRacesOfTheSameTitleAreWarnedAbout) {
    camera("1S1CAM.cl", "Course A");
    ASSERT_EQ(runCli(watchArgs({"--once", "--settle-ms", "0"})).status, 0);
    camera("2S1CAM.cl", "Course A");
    const auto r = runCli(watchArgs({"--once", "--settle-ms", "0"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("2S1CAM.cl : le fichier de résultats « " +
                         (dir / "lif" / "COURSE A.lif").string() +
                         " » tenait une autre course (1, S, 1, « Course A ») : remplacé par "
                         "celle-ci (2, S, 1, « Course A »)"),
              std::string::npos)
        << r.err;
}

// With the folder's events, a file is converted once it has settled, not at
// the next full look one interval later.
TEST_F(WatchCommand, ANewFileIsConvertedOnceSettledWithoutWaitingForTheInterval) {
    test::RunningCli watch(watchArgs({"--interval-ms", "60000", "--settle-ms", "100"}));
    ASSERT_TRUE(test::waitFor([&] { return watch.err().find('\n') != std::string::npos; }));
    camera("a.cl", "Course A");
    const auto written = std::chrono::steady_clock::now();
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    const auto took = std::chrono::steady_clock::now() - written;
    EXPECT_GE(took, std::chrono::milliseconds(100));
    EXPECT_LT(took, std::chrono::seconds(5));
    camera("b.cl", "Course B"); // and the next one
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 2; }));
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(test::conversionsByFile(r.out),
              (std::map<std::string, int>{{"a.cl", 1}, {"b.cl", 1}}))
        << r.out;
}

TEST_F(WatchCommand, AFileThatIsOnlyTouchedIsNotRewritten) {
    camera("a.cl", "Course A");
    test::RunningCli watch(watchArgs({"--interval-ms", "20"}));
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 1; }));
    const auto lif = dir / "lif" / "COURSE A.lif";
    struct stat before {};
    ASSERT_EQ(stat(lif.c_str(), &before), 0);
    // As touch does: both times set to now.
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "cl" / "a.cl").c_str(), nullptr, 0), 0);
    ASSERT_TRUE(test::waitFor([&] { return linesOf(watch.out()) == 2; }));
    const auto r = watch.stop(SIGTERM);
    struct stat after {};
    ASSERT_EQ(stat(lif.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

} // namespace
} // namespace sibratarvel
