/*
 * Runs the convert command on camera files and checks the lif file it writes, the path it prints
 * and the messages it gives. The fixture makes a fresh folder for each test with an output and a
 * backup folder inside, and the tests differ in what they put there before the run. The backup
 * files matter because names and race numbers are taken from them. Three outcomes are told apart:
 * written, written with a warning, and refused with status 1 and no new file.
 */
#include "cli_runner.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace sibratarvel {
namespace {

using test::runCli;
namespace fs = std::filesystem;
const fs::path kSamples = SIBRATARVEL_SAMPLES;
const fs::path kData = fs::path(SIBRATARVEL_TEST_DATA) / "results";

// Counts line ends, so a message lacking its final newline counts as no line.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Gives each test its own folders, so a file found in lif can only come from that test.
class ConvertCommand : public ::testing::Test {
  protected:
    ConvertCommand() {
        fs::create_directory(dir / "lif");
        fs::create_directory(dir / "tmp");
    }
    // The output folder is named relative to the test folder and is not created here, which lets a
    // test point at one that does not exist.
    test::CliResult convert(const fs::path& camera, const std::string& camera_style = "star",
                            const std::string& lifDir = "lif", bool unprivileged = false) {
        return runCli({"convert", camera.string(), "--lif-dir", (dir / lifDir).string(),
                       "--backup-dir", (dir / "tmp").string(), "--camera", camera_style},
                      unprivileged);
    }
    test::TempDir dir;
};

struct RoundTrip {
    const char* camera;
    std::string lif;
};

void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.camera;
}

// Joins the shared folders to a table of cases; the fixture already derives from Test, so only the
// parameter interface is added.
class SampleRoundTrip : public ConvertCommand, public ::testing::WithParamInterface<RoundTrip> {};

// The export has to run first: it leaves in tmp the backup file from which the conversion takes
// the names. Both commands get the same camera, and the result is compared byte for byte.
TEST_P(SampleRoundTrip, ExportedMeetingGivesTarvelNamesBack) {
    const auto& r = GetParam();
    fs::create_directory(dir / "csv");
    const auto exported = runCli({"export", (kSamples / "meeting.evt").string(), "--startlist-dir",
                                  (dir / "csv").string(), "--backup-dir", (dir / "tmp").string(),
                                  "--camera", r.camera});
    ASSERT_EQ(exported.status, 0) << exported.err;

    const auto converted =
        convert(kSamples / (std::string("camera-") + r.camera) / "1S1CAM.cl", r.camera);
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.err, "");
    // The file is named after the race title in capitals: "100m CAM Serie 1" gives "100M CAM SERIE
    // 1.lif".
    const auto lif = dir / "lif" / "100M CAM SERIE 1.lif";
    EXPECT_EQ(converted.out, lif.string() + "\n");
    EXPECT_EQ(test::readBytes(lif), r.lif);
}

// Accented letters are single cp1252 bytes, \xE9 for é, and not UTF-8; lines end in CR LF. Both
// cameras must lead to these same four lines.
const std::string kResults = "1,101,3,DUPONT,Th\xE9o,AC LYON,10.85,\r\n"
                             "2,103,5,BERNARD,J\xE9r\xF4me,STADE RENNAIS,11.02,\r\n"
                             "3,102,4,MARTIN,L\xE9o,US CRETEIL,11.17,\r\n"
                             "4,104,6,PETIT,No\xE9,AC EXEMPLE,11.40,\r\n";

// The cases differ in the header line alone: the first has a start time in its last filled field,
// the second leaves that field empty.
INSTANTIATE_TEST_SUITE_P(
    Convert, SampleRoundTrip,
    ::testing::Values(
        RoundTrip{"star", "1,S,1,100m CAM Serie 1,+1.2,,,,,,14:02:10.250,\r\n" + kResults},
        // The older camera gives its wind on the distance line, before the start time.
        RoundTrip{"trelmora", "1,S,1,100m CAM Serie 1,+1.2,,,,,,,\r\n" + kResults}),
    [](const auto& row) { return std::string(row.param.camera); });

// The camera file é.cl belongs to the backup file Tempé, so the accented name has to survive the
// command line and the search for the backup file.
TEST_F(ConvertCommand, AccentedCameraFileNameFindsItsBackupFile) {
    // The export writes "Temp" + a cp1252 race identifier as a UTF-8 host name.
    dir.write("tmp/Temp\xC3\xA9", "12,S,2,100m CAM,\r\n4,305,Hugo,BERNARD,AC EXEMPLE\r\n");
    fs::copy_file(kData / "worked-star.cl", dir / "\xC3\xA9.cl");
    const auto r = convert(dir / "\xC3\xA9.cl");
    ASSERT_EQ(r.status, 0) << r.err;
    // Seven bytes are enough: "12,S,2," is how the backup file begins.
    EXPECT_EQ(test::readBytes(dir / "lif" / "100M CAM SERIE 2  FINALE A.lif").substr(0, 7),
              "12,S,2,");
}

// Looks at the status alone: a missing argument, either missing folder option and an unknown
// camera give 2, whereas asking for help is no error and gives 0.
TEST_F(ConvertCommand, BadArgumentsExitWithTwo) {
    EXPECT_EQ(runCli({"convert"}).status, 2);
    EXPECT_EQ(runCli({"convert", "x.cl", "--backup-dir", "b"}).status, 2);
    EXPECT_EQ(runCli({"convert", "x.cl", "--lif-dir", "a"}).status, 2);
    EXPECT_EQ(
        runCli({"convert", "x.cl", "--lif-dir", "a", "--backup-dir", "b", "--camera", "nikon"})
            .status,
        2);
    EXPECT_EQ(runCli({"convert", "--help"}).status, 0);
}

// One conversion that must fail. An empty cameraText means the camera file is left out, which is
// itself the first case.
struct Failure {
    const char* what;
    std::string camera;     // file below the test folder
    std::string cameraText; // its content; not written when empty
    std::string lifDir;
    std::string named; // what the message must name
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.what;
}

class ConvertFailures : public ConvertCommand, public ::testing::WithParamInterface<Failure> {};

// The message has to be a single line that names the culprit, with nothing on standard output that
// could be taken for a written path. The lif folder must stay empty, so not even a partial or
// temporary file may remain.
TEST_P(ConvertFailures, OneLineNamingWhatFailedExitOneNoFile) {
    const auto& f = GetParam();
    if (!f.cameraText.empty()) {
        dir.write(f.camera, f.cameraText);
    }
    const auto r = convert(dir / f.camera, "star", f.lifDir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(f.named), std::string::npos) << r.err;
    EXPECT_EQ(test::listFolder(dir / "lif"), "");
}

const std::string kTitleLines = "SIBRA\r\ndate\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

// The expected path is built with fs::path so that its separator suits the system. In the last
// case the title holds slashes, which a file name cannot, and the message has to quote the title
// as it was given.
INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertFailures,
    ::testing::Values(Failure{"missing_camera_file", "12S2CAM.cl", "", "lif", "12S2CAM.cl"},
                      Failure{"camera_name_without_dot", "12S2CAM", "SIBRA\r\n", "lif", "12S2CAM"},
                      Failure{"missing_lif_folder", "12S2CAM.cl",
                              kTitleLines + "100m CAM\r\nRang\r\n", "nothere",
                              (fs::path("nothere") / "100M CAM.lif").string()},
                      Failure{"title_keeping_a_slash", "12S2CAM.cl",
                              kTitleLines + "4x100m / Relais / B\r\nRang\r\n", "lif",
                              "4x100m / Relais / B"}),
    [](const auto& row) { return std::string(row.param.what); });

// Reads each sample with the other camera's setting. The refusal has to name the option that would
// work, and must not carry the "StartList pour" text as well.
TEST_F(ConvertCommand, AnotherCamerasListingNamesTheOptionThatReadsIt) {
    struct Case {
        const char* listing; // sample folder
        const char* chosen;  // --camera
        const char* hint;
    };
    for (const Case& c :
         {Case{"star", "trelmora", "Pour la caméra Star : --camera star."},
          Case{"trelmora", "star", "Pour la caméra Trelmora : --camera trelmora."}}) {
        const auto refused =
            convert(kSamples / (std::string("camera-") + c.listing) / "1S1CAM.cl", c.chosen);
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(c.hint), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find("StartList pour"), std::string::npos) << refused.err;
    }
}

// A missing folder is refused, unlike a missing backup file in an existing folder, which only
// leads to a warning.
TEST_F(ConvertCommand, AMissingBackupFolderIsRefusedBeforeAnythingIsWritten) {
    fs::copy_file(kData / "worked-star.cl", dir / "12S2CAM.cl");
    const auto r = runCli({"convert", (dir / "12S2CAM.cl").string(), "--lif-dir",
                           (dir / "lif").string(), "--backup-dir", (dir / "nothere").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("nothere"), std::string::npos) << r.err;
    EXPECT_EQ(test::listFolder(dir / "lif"), "");
}

// One conversion that succeeds but has something to report.
struct Warned {
    const char* what;
    std::string backup; // "" for no backup file
    const char* said;
};

void PrintTo(const Warned& w, std::ostream* os) {
    *os << w.what;
}

class ConvertWarnings : public ConvertCommand, public ::testing::WithParamInterface<Warned> {};

// A warning leaves the status at 0 and the path alone on standard output; it goes to standard
// error as one line with its own prefix.
TEST_P(ConvertWarnings, WrittenWithTheWarningOnStandardError) {
    const auto& w = GetParam();
    if (!w.backup.empty()) {
        // The backup file is found by name: 12S2CAM.cl without its extension, after "Temp".
        dir.write("tmp/Temp12S2CAM", w.backup);
    }
    fs::copy_file(kData / "worked-star.cl", dir / "12S2CAM.cl");
    const auto r = convert(dir / "12S2CAM.cl");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lif = dir / "lif" / "100M CAM SERIE 2  FINALE A.lif";
    EXPECT_EQ(r.out, lif.string() + "\n");
    EXPECT_TRUE(fs::exists(lif));
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("sibratarvel-cli: attention : ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(w.said), std::string::npos) << r.err;
}

// In the second case the backup file exists but lists only bib 305, so bib 17 keeps the name the
// camera gave.
INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertWarnings,
    ::testing::Values(Warned{"no_backup_file", "", "pas de fichier de sauvegarde"},
                      Warned{"bib_17_not_in_the_backup_file",
                             "12,S,2,100m CAM,\r\n4,305,Hugo,BERNARD,AC EXEMPLE\r\n",
                             "noms de la caméra gardés : dossard 17"}),
    [](const auto& row) { return std::string(row.param.what); });

#ifndef _WIN32
// A read-only folder needs POSIX write bits and a second account.
TEST_F(ConvertCommand, ReadOnlyLifFolderKeepsThePreviousFile) {
    fs::copy_file(kData / "worked-star.cl", dir / "12S2CAM.cl");
    dir.write("lif/100M CAM SERIE 2  FINALE A.lif", "previous");
    // The second account must be able to reach the camera file and use the backup folder, so that
    // the lif folder is the one obstacle left.
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir / "tmp", fs::perms::all, fs::perm_options::add);
    // Without write access to the folder no file can be created or renamed in it.
    fs::permissions(dir / "lif",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Run unprivileged, because root would write in spite of the mode.
    const auto r = convert(dir / "12S2CAM.cl", "star", "lif", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("100M CAM SERIE 2  FINALE A.lif"), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(dir / "lif" / "100M CAM SERIE 2  FINALE A.lif"), "previous");
    // The old file is alone in the folder: the failed attempt left nothing beside it.
    EXPECT_EQ(test::listFolder(dir / "lif"), "100M CAM SERIE 2  FINALE A.lif");
}
#endif

// The fixed seed gives the same 1,048,576 bytes on each run, so a failure can be repeated. Each
// byte is the low part of one generated number.
TEST_F(ConvertCommand, RandomBytesNeitherCrashNorEscapeTheLifFolder) {
    std::mt19937 random(20260615);
    std::string noise(1 << 20, '\0');
    for (auto& c : noise) {
        c = static_cast<char>(random());
    }
    dir.write("noise.cl", noise);
    for (const char* camera : {"star", "trelmora"}) {
        const auto r = convert(dir / "noise.cl", camera);
        // Either outcome, converted or refused, is accepted. On POSIX a crash would show as 128
        // plus the signal, such as 139 for SIGSEGV.
        EXPECT_LE(r.status, 1) << r.err;
        // The listing of the test folder shows any file that a path made from the noise would have
        // put beside the output folder.
        EXPECT_EQ(test::listFolder(dir.path()), "lif noise.cl tmp");
    }
}

} // namespace
} // namespace sibratarvel
