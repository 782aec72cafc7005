/*
 * Runs the command-line program's export command and judges it from outside, by its exit status,
 * the text on its two output streams and the files it leaves. A shared fixture gives each test a
 * fresh folder holding empty start-list and backup folders. Tests of failed exports compare folder
 * listings and file bytes, so a half-written export shows as well as a wrong message. Some export
 * a good sample first and a bad file second, because the bad one must find earlier results to
 * leave alone. Expected statuses are 0 for success, 1 for a failed export, 2 for wrong arguments.
 */
#include "cli_runner.h"
#include "paths/path_text.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace sibratarvel {
namespace {

using test::runCli;
// The build has to define SIBRATARVEL_TEST_DATA as a string naming the test data folder.
const std::filesystem::path kData = std::filesystem::path(SIBRATARVEL_TEST_DATA) / "export";

// Counts line ends, so a one-line message must finish with a newline to count as 1; without it the
// result is 0.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class ExportCommand : public ::testing::Test {
  protected:
    // Both folders must exist before the program runs: it reports a missing one and does not
    // create it, as the rows with "nothere" below show.
    ExportCommand() {
        std::filesystem::create_directory(dir / "csv");
        std::filesystem::create_directory(dir / "tmp");
    }
    // An unprivileged run reads a copy of the event file in the test folder,
    // which that account can reach wherever the checkout lies.
    test::CliResult exportFile(std::filesystem::path evt, bool unprivileged = false) {
        // The copy goes beside csv and tmp, not into them, so the listings of those two folders
        // stay free of it. copy_file throws when the target exists, so a test can make one
        // unprivileged run per event file name.
        if (unprivileged) {
            const auto copy = dir.path() / evt.filename();
            std::filesystem::copy_file(evt, copy);
            evt = copy;
        }
        // The camera is fixed to star, so a test about the default camera or about other folders
        // has to call runCli with its own arguments.
        return runCli({"export", evt.string(), "--startlist-dir", (dir / "csv").string(),
                       "--backup-dir", (dir / "tmp").string(), "--camera", "star"},
                      unprivileged);
    }
    test::TempDir dir;
};

TEST_F(ExportCommand, WritesTheStartListAndSaysWhere) {
    const auto r = exportFile(kData / "two-races.evt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The window's sentence, with host paths.
    EXPECT_EQ(r.out, "Startlist.csv écrit : « " + (dir / "csv" / "Startlist.csv").string() +
                         " » (5 lignes, depuis « " + (kData / "two-races.evt").string() +
                         " ») ; 2 fichiers de sauvegarde écrits dans « " + (dir / "tmp").string() +
                         " ».\n");
    // The 37 bytes are two empty lines (4), the race line with its CR LF (29) and the first four
    // characters of the next line. Changing the expected text means changing this length too.
    EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv").substr(0, 37),
              "\r\n\r\n12S2CAM;;;;;;;;100;100m CAM\r\n;;;4");
}

TEST_F(ExportCommand, CameraDefaultsToTrelmora) {
    // Calls runCli directly because exportFile would pass --camera star.
    const auto r = runCli({"export", (kData / "two-races.evt").string(), "--startlist-dir",
                           (dir / "csv").string(), "--backup-dir", (dir / "tmp").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The given name stands before the family name here. With star the family name comes first, as
    // the UTF-16 test below expects, so this order shows which camera style was used.
    EXPECT_NE(test::readBytes(dir / "csv" / "Startlist.csv").find(";;;4;305;Hugo;BERNARD;"),
              std::string::npos);
}

// Arguments are read as UTF-8 on every system: on Windows a folder name
// outside the ANSI code page still names its folder.
TEST_F(ExportCommand, FolderNamesOutsideTheAnsiCodePageAreFound) {
    const auto folder = dir / "Réunion Ωμέγα €";
    std::filesystem::create_directory(folder);
    // utf8Text is used instead of string(), which on Windows converts to the ANSI code page and
    // cannot hold all of these letters.
    const auto r = runCli({"export", utf8Text(kData / "two-races.evt"), "--startlist-dir",
                           utf8Text(folder), "--backup-dir", utf8Text(folder)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(utf8Text(folder / "Startlist.csv")), std::string::npos) << r.out;
    // One folder serves for both the start list and the backups, so a single listing shows the
    // three files.
    EXPECT_EQ(test::listFolder(folder), "Startlist.csv Temp12S2CAM Temp13F1JUF");
}

TEST_F(ExportCommand, BadArgumentsExitWithTwo) {
    EXPECT_EQ(runCli({}).status, 2);
    EXPECT_EQ(runCli({"export"}).status, 2);
    // Neither x.evt nor the folders a and b are created by the test. A missing file or folder
    // gives status 1, so the 2 shows that the camera name is refused before they are looked for.
    EXPECT_EQ(runCli({"export", "x.evt", "--startlist-dir", "a", "--backup-dir", "b", "--camera",
                      "nikon"})
                  .status,
              2);
    EXPECT_EQ(runCli({"export", "--help"}).status, 0);
}

// One row of the failure table. Paths are relative because the temporary folder is not known when
// the table is built; the test joins them to it.
struct Failure {
    const char* what;
    std::string event;     // below the test folder, or "" for the sample
    std::string csvDir;    // below the test folder
    std::string backupDir; // below the test folder
    std::string named;     // what the message must name
};

// googletest finds this overload through the namespace of Failure, so it must stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.what;
}

class ExportFailures : public ExportCommand, public ::testing::WithParamInterface<Failure> {};

TEST_P(ExportFailures, OneLineNamingTheFileExitOneNothingHalfWritten) {
    const auto& f = GetParam();
    // The sample stands in for an empty event name, so the folder rows fail because of their
    // folder and not because of the event file.
    const auto evt = f.event.empty() ? kData / "two-races.evt" : dir / f.event;
    const auto r = runCli({"export", evt.string(), "--startlist-dir", (dir / f.csvDir).string(),
                           "--backup-dir", (dir / f.backupDir).string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find((dir / f.named).string()), std::string::npos) << r.err;
    // The fixture's own csv and tmp are listed even when the row names another folder. An empty
    // tmp in the missing_startlist_folder row means that no backup was written before that fault
    // was found.
    EXPECT_EQ(test::listFolder(dir / "csv"), "");
    EXPECT_EQ(test::listFolder(dir / "tmp"), "");
}

// The lambda turns "what" into the test name, so each must be unique and hold only letters, digits
// and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportFailures,
    ::testing::Values(Failure{"missing_event_file", "absent.evt", "csv", "tmp", "absent.evt"},
                      Failure{"event_file_is_a_folder", "csv", "csv", "tmp", "csv"},
                      Failure{"missing_startlist_folder", "", "nothere", "tmp", "nothere"},
                      Failure{"missing_backup_folder", "", "csv", "nothere", "nothere"}),
    [](const auto& row) { return std::string(row.param.what); });

#ifndef _WIN32
// Read-only folders need POSIX write bits and a second account.
TEST_F(ExportCommand, ReadOnlyStartListFolderKeepsThePreviousStartList) {
    // The old list has to be written before the write bits are removed from csv below.
    dir.write("csv/Startlist.csv", "previous");
    // The second account must be able to enter the test folder and write to tmp, so that csv is
    // the one place that refuses it.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(dir / "tmp", std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    // The write bits of a folder decide whether files in it can be created, renamed or replaced.
    // Removing them for everyone also blocks a new file meant to take the old one's place.
    std::filesystem::permissions(dir / "csv",
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const auto r = exportFile(kData / "two-races.evt", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Startlist.csv"), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv"), "previous");
    // The listing also shows that no temporary file stays beside the old list.
    EXPECT_EQ(test::listFolder(dir / "csv"), "Startlist.csv");
}

TEST_F(ExportCommand, ReadOnlyBackupFolderNamesEachRace) {
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(dir / "csv", std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(dir / "tmp", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const auto r = exportFile(kData / "two-races.evt", true);
    EXPECT_EQ(r.status, 1);
    // Both races are named, so the export goes on to the second backup after the first has failed
    // and reports them together.
    EXPECT_NE(r.err.find("« 12S2CAM »"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("« 13F1JUF »"), std::string::npos) << r.err;
    EXPECT_EQ(test::listFolder(dir / "tmp"), "");
    // No export is half done: without its backup files the start list waits.
    EXPECT_NE(r.err.find("Startlist.csv NON écrit"), std::string::npos) << r.err;
    EXPECT_EQ(test::listFolder(dir / "csv"), "");
}
#endif

TEST_F(ExportCommand, AUtf16EventFileIsExportedWithAWarning) {
    const auto r = exportFile(std::filesystem::path(SIBRATARVEL_TEST_DATA) / "realworld" /
                              "pl-meet-utf16.evt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("attention : le fichier"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("en UTF-16 LE"), std::string::npos) << r.err;
    // The warning is expected on standard output as well as on standard error, where it is the
    // single line.
    EXPECT_NE(r.out.find("attention"), std::string::npos) << r.out;
    // Polish letters cp1252 has not become "?"; those it has stay themselves.
    const auto startlist = test::readBytes(dir / "csv" / "Startlist.csv");
    EXPECT_NE(startlist.find(";SZMYTKOWSKA;Nikola;MKS Bank BS P?o?sk"), std::string::npos);
    // The output is compared as cp1252 bytes: 0xF3 is a letter that code page has, while the next
    // letter of the name became "?".
    EXPECT_NE(startlist.find("MURAWSKA;R\xF3?a"), std::string::npos);
}

// The camera saves its result file under the race identifier: a character
// Windows cannot hold there becomes "_", said once for each race.
TEST_F(ExportCommand, RaceIdentifiersHoldOnlyWhatAWindowsFileNameCan) {
    // Each race line gives an identifier from its number, its heat and three characters of its
    // name: "17,1,1,60m TC/MIM" gives 17S1TC_, the slash turned into "_". In "20,1,1?,60m CAM" the
    // bad character is in the heat, which gives 20S1_CAM.
    const auto r =
        exportFile(dir.write("names.evt", "1,1,1,100m/\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4\r\n"
                                          ",5,3,KIM,Minji,SEOUL\r\n"
                                          "17,1,1,60m TC/MIM\r\n,9,2,MARTIN,Jade,AC\r\n"
                                          "18,1,1,60m CA:\r\n,10,3,DURAND,Lou,AC\r\n"
                                          "20,1,1?,60m CAM\r\n,12,5,MOREAU,Tom,AC\r\n"
                                          "21,1,1,60m/A*B\r\n,13,6,PETIT,Noe,AC\r\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string identifiers[] = {"1S1___", "17S1TC_", "18S1CA_", "20S1_CAM", "21S1A_B"};
    const auto startlist = test::readBytes(dir / "csv" / "Startlist.csv");
    for (const auto& identifier : identifiers) {
        // The CR LF in front ties the identifier to the start of a line, and the eight semicolons
        // make sure that nothing follows it.
        EXPECT_NE(startlist.find("\r\n" + identifier + ";;;;;;;;"), std::string::npos)
            << identifier;
        const auto said = "est nommée « " + identifier + " »";
        const auto at = r.err.find(said);
        EXPECT_NE(at, std::string::npos) << r.err;
        // Searching again from at + 1 finds a second mention. If the first search failed, at + 1
        // wraps to 0 and this check passes, so the one above has to report the failure.
        EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << r.err; // once
    }
    // The names are expected in byte order, not number order: Temp1S1___ follows Temp18S1CA_
    // because "S" sorts after "8".
    EXPECT_EQ(test::listFolder(dir / "tmp"),
              "Temp17S1TC_ Temp18S1CA_ Temp1S1___ Temp20S1_CAM Temp21S1A_B");
    // One line for the encoding, one for each race renamed.
    EXPECT_EQ(lineCount(r.err), 6) << r.err;
    // A slash or colon used unchanged in a file name could have put a file elsewhere; the test
    // folder holds nothing extra.
    EXPECT_EQ(test::listFolder(dir.path()), "csv names.evt tmp");
}

TEST_F(ExportCommand, RandomBytesAreRefusedAndAHugeSingleLineNeitherCrashesNorEscapes) {
    // The seed is fixed and the standard defines the sequence of mt19937, so each run tests the
    // same 1,048,576 bytes and a failure can be repeated.
    std::mt19937 random(20261213);
    std::string noise(1 << 20, '\0');
    for (auto& c : noise) {
        c = static_cast<char>(random());
    }
    const auto noisy = exportFile(dir.write("noise.evt", noise));
    EXPECT_EQ(noisy.status, 1);
    EXPECT_NE(noisy.err.find("n'est pas un fichier d'événements"), std::string::npos) << noisy.err;
    EXPECT_EQ(test::listFolder(dir.path()), "csv noise.evt tmp");
    EXPECT_EQ(test::listFolder(dir / "csv"), "");

    // The first field alone is 50 MiB long (52,428,800 characters), and the line has no line end.
    const auto evt = dir.write("huge.evt", std::string(50u << 20, 'A') + ",1,2,100m CAM");
    const auto huge = exportFile(evt);
    // Status 0 or 1 is accepted, but the start list must exist afterwards. The csv folder was
    // empty until this run, so this run wrote it.
    EXPECT_LE(huge.status, 1) << huge.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "csv" / "Startlist.csv"));
    EXPECT_EQ(test::listFolder(dir.path()), "csv huge.evt noise.evt tmp");
}

// The operator picked the wrong file: the camera's start list and the backup
// files must survive it.
TEST_F(ExportCommand, AFileThatIsNoEventFileIsRefusedAndChangesNothing) {
    ASSERT_EQ(exportFile(kData / "two-races.evt").status, 0);
    const auto startlist = test::readBytes(dir / "csv" / "Startlist.csv");
    const auto backup = test::readBytes(dir / "tmp" / "Temp13F1JUF");
    // Both files are written before the loop starts. The first is the program's own output given
    // back as input, the second is prose whose commas could pass for field separators.
    for (const auto& wrong :
         {dir.write("Startlist-copy.csv", startlist),
          dir.write("README.txt", "# Lisez-moi\n\nCe programme, qui lit, écrit, et plus.\n"
                                  "Il porte les listes de départ\nà la caméra.\n")}) {
        const auto r = exportFile(wrong);
        EXPECT_EQ(r.status, 1) << wrong;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Conversion evt -> csv refusée : « " + wrong.string() +
                             " » n'est pas un fichier d'événements : "),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv"), startlist);
        EXPECT_EQ(test::readBytes(dir / "tmp" / "Temp13F1JUF"), backup);
        // Only one backup is compared byte by byte; the listing covers the presence of the other
        // and the absence of new ones.
        EXPECT_EQ(test::listFolder(dir / "tmp"), "Temp12S2CAM Temp13F1JUF");
    }
}

// A result file sits in the next folder: given to export, it is refused and
// the camera keeps its start list.
TEST_F(ExportCommand, AResultFileIsRefusedAndChangesNothing) {
    ASSERT_EQ(exportFile(kData / "two-races.evt").status, 0);
    const auto startlist = test::readBytes(dir / "csv" / "Startlist.csv");
    const auto backup = test::readBytes(dir / "tmp" / "Temp13F1JUF");
    for (const char* name : {"result-100m.lif", "result-relay.lif", "result-long-jump.lff"}) {
        const auto r = exportFile(kData / name);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("n'est pas un fichier d'événements : il ressemble à un fichier de "
                             "résultats"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv"), startlist);
        EXPECT_EQ(test::readBytes(dir / "tmp" / "Temp13F1JUF"), backup);
        EXPECT_EQ(test::listFolder(dir / "tmp"), "Temp12S2CAM Temp13F1JUF");
        EXPECT_EQ(test::listFolder(dir / "csv"), "Startlist.csv");
    }
}

// A copy that failed leaves an empty event file: it never wipes a start list
// that has races, and gives the two empty lines where there is none.
TEST_F(ExportCommand, AnEventFileWithoutRacesNeverWipesAStartList) {
    // The three cases are no bytes at all, blank lines only, and comment lines only.
    for (const std::string& content :
         {std::string(), std::string("\r\n\r\n"), std::string("; export\xE9 par X\r\n;\r\n")}) {
        // Emptying csv in each round makes the next export a first one, with no earlier list to
        // protect.
        std::filesystem::remove_all(dir / "csv");
        std::filesystem::create_directory(dir / "csv");
        const auto evt = dir.write("empty.evt", content);
        const auto fresh = exportFile(evt);
        EXPECT_EQ(fresh.status, 0) << fresh.err;
        EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv"), "\r\n\r\n");

        // This replaces the list of two empty lines just written: a list without races may be
        // overwritten, one with races may not.
        ASSERT_EQ(exportFile(kData / "two-races.evt").status, 0);
        const auto startlist = test::readBytes(dir / "csv" / "Startlist.csv");
        const auto r = exportFile(evt);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        // Only a file of zero bytes is called empty; blank or comment lines get the message about
        // having no race.
        EXPECT_NE(r.err.find(content.empty() ? "» est vide ;" : "» ne contient aucune course"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("qui compte 2 courses, reste tel quel"), std::string::npos) << r.err;
        EXPECT_EQ(test::readBytes(dir / "csv" / "Startlist.csv"), startlist);
        EXPECT_EQ(test::listFolder(dir / "csv"), "Startlist.csv");
    }
}

TEST_F(ExportCommand, CommentLinesAreCountedOnce) {
    const auto r = exportFile(dir.write("commented.evt", "; Fichier export\xE9 par X\r\n"
                                                         "12,1,2,100m CAM\r\n"
                                                         "; note\r\n"
                                                         ",305,4,BERNARD,Hugo,AC EXEMPLE\r\n"
                                                         ";\r\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    // Of the five lines, three begin with ";" and are counted apart. The race line and the
    // competitor line make the 2, and the two empty lines that open a start list are not included.
    EXPECT_NE(r.out.find("(2 lignes, depuis"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" ; 1 fichier de sauvegarde écrit dans "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" ; 3 lignes de commentaire ignorées."), std::string::npos) << r.out;
}

} // namespace
} // namespace sibratarvel
