/*
 * Runs the whole export on event files in a temporary folder and compares the bytes of
 * Startlist.csv and of the backup files with expected text. The fixture creates the two target
 * folders, starts the export from a file or from raw bytes, and reads the results back; the
 * parameterised suites derive from it, so each case starts with empty folders. Tests that expect
 * nothing to change first run a good export, keep copies of its files, then run the doubtful input
 * over them. Backup files are written before the start list, which explains what remains when one
 * of the two folders is missing.
 */
#include "startlist/export_report.h"
#include "startlist/export_run.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sibratarvel {
namespace {

using Lines = std::vector<std::string>;
const std::filesystem::path kData = std::filesystem::path(SIBRATARVEL_TEST_DATA) / "export";

// Base of the tests here. googletest builds a new object for each test and each parameter, so
// files left by one case are not seen by the next.
class ExportRun : public ::testing::Test {
  protected:
    // The export is given existing folders; the tests for a missing one pass a path that was never
    // created.
    ExportRun() {
        std::filesystem::create_directory(dir / "csv");
        std::filesystem::create_directory(dir / "tmp");
    }

    // The default layout puts the given name before the family name in the start list, so an
    // athlete line ",5,3,X,Y,Z" is expected as ";;;3;5;Y;X;Z" wherever no style is passed.
    ExportOutcome run(const std::filesystem::path& eventFile,
                      CameraStyle cameraStyle = CameraStyle::Trelmora) {
        return runExport({eventFile, cameraStyle, dir / "tmp", dir / "csv"});
    }
    // The event file goes beside "csv" and "tmp", not into them, so listings of those two folders
    // show only what the export left there.
    ExportOutcome runText(std::string_view bytes, CameraStyle cameraStyle = CameraStyle::Trelmora) {
        return run(dir.write("meet.evt", bytes), cameraStyle);
    }
    std::string startlist() const { return test::readBytes(dir / "csv" / "Startlist.csv"); }
    // Takes the identifier as stored in the file name, after any replacement by "_", without the
    // "Temp" prefix.
    std::string backup(const std::string& id) const {
        return test::readBytes(dir / "tmp" / ("Temp" + id));
    }
    // Names come back in one string separated by spaces, and as "" for an empty folder.
    std::string backups() const { return test::listFolder(dir / "tmp"); }

    // As a member it exists before the constructor body runs, which already creates folders in it.
    test::TempDir dir;
};

TEST_F(ExportRun, WorkedExampleStarLayout) {
    const auto outcome = run(kData / "two-races.evt", CameraStyle::Star);
    EXPECT_TRUE(outcome.succeeded());
    // A race line is the identifier, eight semicolons, the distance and the title. The identifier
    // joins event, round letter, heat and three characters of the title: 12, S, 2 and CAM give
    // 12S2CAM. A relay counts its full distance, so 4X100m gives 400.
    EXPECT_EQ(startlist(), "\r\n\r\n"
                           "12S2CAM;;;;;;;;100;100m CAM\r\n"
                           ";;;4;305;BERNARD;Hugo;AC EXEMPLE\r\n"
                           ";;;5;17;PETIT;Noe;STADE ESSAI\r\n"
                           "13F1JUF;;;;;;;;400;4X100m JUF\r\n"
                           ";;;3;8;ROUX;Lea;AC EXEMPLE\r\n");
    EXPECT_EQ(backup("12S2CAM"), "12,S,2,100m CAM,\r\n"
                                 "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                                 "5,17,Noe,PETIT,STADE ESSAI\r\n");
    // A backup file holds the lines of the races before it as well as its own, so the second file
    // begins with the whole text of the first.
    EXPECT_EQ(backup("13F1JUF"), "12,S,2,100m CAM,\r\n"
                                 "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                                 "5,17,Noe,PETIT,STADE ESSAI\r\n"
                                 "13,F,1,4X100m JUF,\r\n"
                                 "3,8,Lea,ROUX,AC EXEMPLE\r\n");
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF");
    // Two races and three athletes make five lines. Line ends are stripped from the stored lines,
    // and the start list count leaves out the two empty lines at the top.
    EXPECT_EQ(outcome.eventLines.size(), 5u);
    EXPECT_EQ(outcome.eventLines[1], ",305,4,BERNARD,Hugo,AC EXEMPLE");
    EXPECT_EQ(outcome.backupLines.size(), 5u);
    EXPECT_EQ(outcome.startListLines.size(), 5u);
}

TEST_F(ExportRun, WorkedExampleTrelmoraLayoutSwapsTheNamesInTheStartListOnly) {
    ASSERT_TRUE(run(kData / "two-races.evt", CameraStyle::Trelmora).succeeded());
    // Only the two name columns differ from the Star layout; lane, bib and club keep their places.
    EXPECT_EQ(startlist(), "\r\n\r\n"
                           "12S2CAM;;;;;;;;100;100m CAM\r\n"
                           ";;;4;305;Hugo;BERNARD;AC EXEMPLE\r\n"
                           ";;;5;17;Noe;PETIT;STADE ESSAI\r\n"
                           "13F1JUF;;;;;;;;400;4X100m JUF\r\n"
                           ";;;3;8;Lea;ROUX;AC EXEMPLE\r\n");
    // The backup keeps given name before family name under both styles, so these bytes equal those
    // of the Star test.
    EXPECT_EQ(backup("12S2CAM"), "12,S,2,100m CAM,\r\n"
                                 "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                                 "5,17,Noe,PETIT,STADE ESSAI\r\n");
}

TEST_F(ExportRun, LfLineEndsGiveTheSameFilesAsCrLf) {
    ASSERT_TRUE(run(kData / "two-races.evt", CameraStyle::Star).succeeded());
    // The second run writes to the same paths, so the first results must be held as strings before
    // it starts.
    const auto crlfStartlist = startlist();
    // The last race's backup is enough for the comparison, as it contains the lines of both races.
    const auto crlfBackup = backup("13F1JUF");
    const auto outcome = run(kData / "two-races-lf.evt", CameraStyle::Star);
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.eventLines.size(), 5u);
    EXPECT_EQ(startlist(), crlfStartlist);
    EXPECT_EQ(backup("13F1JUF"), crlfBackup);
}

// One event text with the files expected from it in the default layout. Only the last backup is
// compared by content, since it also holds the lines of the races before it.
struct EdgeCase {
    const char* what;
    std::string evt;
    std::string startlist;         // after the two leading empty lines
    std::string backups;           // names in the backup folder
    std::string lastBackupContent; // content of the last name listed
};

// googletest finds this overload by argument type and prints the short name in place of the bytes
// of the struct. The same name ends the test's name, so it must be unique in its suite and made of
// letters, digits and underscores.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.what;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ExportEdgeCases : public ExportRun, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ExportEdgeCases, WriteWhatTheRulesSay) {
    const auto& c = GetParam();
    const auto outcome = runText(c.evt);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(startlist(), "\r\n\r\n" + c.startlist);
    EXPECT_EQ(backups(), c.backups);
    if (!c.backups.empty()) {
        // With a single name rfind returns npos, and npos + 1 wraps to 0, so substr takes the
        // whole string. With "Temp Temp1S1CAM" the space is at 4 and the name starts at 5.
        const auto last = c.backups.substr(c.backups.rfind(' ') + 1);
        EXPECT_EQ(test::readBytes(dir / "tmp" / last), c.lastBackupContent);
    }
}

// Athletes ahead of the first race have no identifier, so their backup is named just "Temp". A
// race without athletes gets no file, and its line goes into the next race's file. With a repeated
// identifier the second file replaces the first but still holds both races, as content
// accumulates. A semicolon inside a name is not escaped and so adds a column to that row. The
// header "2,1" has no title: its backup line is "2,S,,," while its start list line still shows CAM
// and 100, the values of the race above it.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportEdgeCases,
    ::testing::Values(
        EdgeCase{"empty_file", "", "", "", ""},
        EdgeCase{"athletes_before_any_race", ",1,2,A,B,C\r\n1,1,1,100m CAM\r\n,5,3,X,Y,Z\r\n",
                 ";;;2;1;B;A;C\r\n1S1CAM;;;;;;;;100;100m CAM\r\n;;;3;5;Y;X;Z\r\n",
                 "Temp Temp1S1CAM", "2,1,B,A,C\r\n1,S,1,100m CAM,\r\n3,5,Y,X,Z\r\n"},
        EdgeCase{"race_without_athletes_lends_its_line_to_the_next",
                 "1,1,1,100m CAM\r\n2,1,1,200m CAM\r\n,5,3,X,Y,Z\r\n",
                 "1S1CAM;;;;;;;;100;100m CAM\r\n2S1CAM;;;;;;;;200;200m CAM\r\n;;;3;5;Y;X;Z\r\n",
                 "Temp2S1CAM", "1,S,1,100m CAM,\r\n2,S,1,200m CAM,\r\n3,5,Y,X,Z\r\n"},
        EdgeCase{"same_identifier_twice_the_later_race_wins",
                 "1,1,1,100m CAM\r\n,5,3,X,Y,Z\r\n1,1,1,100m CAM\r\n,6,4,P,Q,R\r\n",
                 "1S1CAM;;;;;;;;100;100m CAM\r\n;;;3;5;Y;X;Z\r\n"
                 "1S1CAM;;;;;;;;100;100m CAM\r\n;;;4;6;Q;P;R\r\n",
                 "Temp1S1CAM", "1,S,1,100m CAM,\r\n3,5,Y,X,Z\r\n1,S,1,100m CAM,\r\n4,6,Q,P,R\r\n"},
        EdgeCase{"semicolon_in_a_field_is_copied", "1,1,1,100m CAM\r\n,5,3,X;x,Y,Z\r\n",
                 "1S1CAM;;;;;;;;100;100m CAM\r\n;;;3;5;Y;X;x;Z\r\n", "Temp1S1CAM",
                 "1,S,1,100m CAM,\r\n3,5,Y,X;x,Z\r\n"},
        EdgeCase{"empty_line_is_no_athlete", "1,1,1,100m CAM\r\n\r\n,5,3,X,Y,Z\r\n\r\n",
                 "1S1CAM;;;;;;;;100;100m CAM\r\n;;;3;5;Y;X;Z\r\n", "Temp1S1CAM",
                 "1,S,1,100m CAM,\r\n3,5,Y,X,Z\r\n"},
        EdgeCase{"short_lines_read_missing_fields_as_empty",
                 "1,1,1,100m CAM\r\n,5,3,X,Y,Z\r\n2,1\r\n,6,4\r\n",
                 "1S1CAM;;;;;;;;100;100m CAM\r\n;;;3;5;Y;X;Z\r\n2SCAM;;;;;;;;100;\r\n;;;4;6;;;\r\n",
                 "Temp1S1CAM Temp2SCAM", "1,S,1,100m CAM,\r\n3,5,Y,X,Z\r\n2,S,,,\r\n4,6,,,\r\n"},
        EdgeCase{"accented_names_stay_cp1252",
                 "1,1,1,100m CAM\r\n,5,3,H\xC9RON,Z\xE9lie,\xC9toile\r\n",
                 "1S1CAM;;;;;;;;100;100m CAM\r\n;;;3;5;Z\xE9lie;H\xC9RON;\xC9toile\r\n",
                 "Temp1S1CAM", "1,S,1,100m CAM,\r\n3,5,Z\xE9lie,H\xC9RON,\xC9toile\r\n"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(ExportRun, ASecondRunGivesTheSameFiles) {
    ASSERT_TRUE(run(kData / "two-races.evt", CameraStyle::Star).succeeded());
    // Content builds up within one run only. If a run appended to files already on disk, the
    // second set would be longer than this string.
    const auto first = startlist() + backup("12S2CAM") + backup("13F1JUF");
    ASSERT_TRUE(run(kData / "two-races.evt", CameraStyle::Star).succeeded());
    EXPECT_EQ(startlist() + backup("12S2CAM") + backup("13F1JUF"), first);
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF");
}

TEST_F(ExportRun, OtherFilesInTheBackupFolderAreLeftAlone) {
    // The name has the form of a backup file but belongs to no race of the event file, so this
    // shows that the export does not empty the folder first.
    dir.write("tmp/Temp99S1CAM", "old");
    ASSERT_TRUE(run(kData / "two-races.evt").succeeded());
    EXPECT_EQ(backup("99S1CAM"), "old");
}

TEST_F(ExportRun, ARaceIdentifierWithASlashIsStoredWithAnUnderscore) {
    const auto outcome = run(kData / "slash-race.evt");
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(outcome.backupFailures.empty());
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF Temp17S1TC_");
    // Left in the name, the slash would act as a path separator and lead the write into another
    // folder.
    EXPECT_EQ(test::listFolder(dir.path()), "csv tmp"); // nothing written beside the folder
    // The start list carries the replaced identifier but the untouched title, so "TC/MIM" remains
    // at the end of the line.
    EXPECT_NE(startlist().find("\r\n17S1TC_;;;;;;;;60;60m TC/MIM\r\n"), std::string::npos);
    // The backup line keeps the race's own name.
    EXPECT_EQ(backup("17S1TC_"), "12,S,2,100m CAM,\r\n"
                                 "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                                 "17,S,1,60m TC/MIM,\r\n"
                                 "2,9,Jade,MARTIN,AC EXEMPLE\r\n");
    // Exactly one warning: the other two races keep their identifiers and add none.
    ASSERT_EQ(outcome.warnings.size(), 1u);
    const auto warning = outcome.warnings[0].render(hostPathName);
    EXPECT_NE(warning.find("la course « 17S1TC/ » est nommée « 17S1TC_ »"), std::string::npos)
        << warning;
}

// The camera saves its result file under the race identifier and the backup
// file carries it too: a character Windows cannot hold in a file name becomes
// "_" in both, on every system, so the meeting gives the same files wherever
// it runs. A trailing dot or space is no such character: Windows stores the
// name without it, and so does the program everywhere.
TEST_F(ExportRun, RaceIdentifiersAreStoredAsWindowsCanHoldThemOnAnySystem) {
    const auto outcome = run(kData / "windows-names.evt");
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(outcome.backupFailures.empty());
    // "Temp17S1TC" and "Temp19S1SE" have lost a final dot and a final space, while "Temp18S1CA_"
    // and "Temp20S1_CAM" had a character replaced.
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF Temp17S1TC Temp18S1CA_ Temp19S1SE Temp20S1_CAM");
    EXPECT_EQ(backup("17S1TC"), "12,S,2,100m CAM,\r\n"
                                "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                                "17,S,1,60m TC.,\r\n"
                                "2,9,Jade,MARTIN,AC EXEMPLE\r\n");
    // The race line of the start list keeps a trailing space or dot.
    EXPECT_NE(startlist().find("\r\n19S1SE ;"), std::string::npos);
    // Here start list and file name differ on purpose: the line says "17S1TC." and the file is
    // "Temp17S1TC".
    EXPECT_NE(startlist().find("\r\n17S1TC.;"), std::string::npos);
    EXPECT_NE(startlist().find("\r\n20S1_CAM;"), std::string::npos);
    // The count matches the two identifiers that hold an underscore; a dropped trailing dot or
    // space adds no warning.
    EXPECT_EQ(outcome.warnings.size(), 2u);
}

// A header line with a character that cannot stand in a file name, and the identifier expected
// both in the start list and after "Temp".
struct StoredIdentifier {
    const char* what;
    std::string race; // the event header line
    std::string identifier;
};

void PrintTo(const StoredIdentifier& s, std::ostream* os) {
    *os << s.what;
}

class StoredIdentifiers : public ExportRun,
                          public ::testing::WithParamInterface<StoredIdentifier> {};

// Each race said once, Startlist.csv and the backup file's name agreeing.
TEST_P(StoredIdentifiers, HoldOnlyWhatAWindowsFileNameCanHold) {
    const auto& s = GetParam();
    // The same header comes twice, each time with one athlete. Both races share one backup name,
    // so the folder lists a single file, while the warnings must still number two.
    const auto outcome = runText(s.race + "\r\n,5,3,X,Y,Z\r\n" + s.race + "\r\n,6,4,P,Q,R\r\n");
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(backups(), "Temp" + s.identifier);
    const auto lines = startlist();
    // Offset 4 skips the two empty lines at the top, each "\r\n". Taking one character more than
    // the identifier brings in the semicolon, so a longer identifier that merely starts the same
    // way does not pass.
    EXPECT_EQ(lines.substr(4, s.identifier.size() + 1), s.identifier + ";") << lines;
    std::size_t said = 0;
    for (const auto& warning : outcome.warnings) {
        const auto text = warning.render(hostPathName);
        // Other warnings can be present, such as the one about UTF-8 input for the Korean and
        // Polish titles, so only those naming this identifier are counted.
        if (text.find("est nommée « " + s.identifier + " »") != std::string::npos) {
            ++said;
        }
    }
    EXPECT_EQ(said, 2u); // once for each of the two races
}

// Text is converted to cp1252 before the identifier is cut. Each Korean character, three bytes in
// UTF-8, becomes one "?" and then one "_", which gives 1S1___ and not nine underscores. In the
// Polish title only the "l" survives among the first three characters, hence 2S1_l_. The heat
// field is covered too: "1?" gives 3S1_CAM and a lone tab gives 9S_CAM.
INSTANTIATE_TEST_SUITE_P(
    ExportRun, StoredIdentifiers,
    ::testing::Values(StoredIdentifier{"korean_title_in_utf8",
                                       "1,1,1,100m/\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "1S1___"},
                      StoredIdentifier{"polish_title_in_utf8", "2,1,1,200m/\xC5\x9Al\xC4\x85sk",
                                       "2S1_l_"},
                      StoredIdentifier{"question_mark", "3,1,1?,100m CAM", "3S1_CAM"},
                      StoredIdentifier{"star", "4,1,1,100m/A*B", "4S1A_B"},
                      StoredIdentifier{"colon", "18,1,1,60m CA:", "18S1CA_"},
                      StoredIdentifier{"angle_brackets", "5,1,1,60m/<1>", "5S1_1_"},
                      StoredIdentifier{"bar", "6,1,1,60m/A|B", "6S1A_B"},
                      StoredIdentifier{"double_quote", "7,1,1,60m/\"X\"", "7S1_X_"},
                      StoredIdentifier{"slash", "17,1,1,60m TC/MIM", "17S1TC_"},
                      StoredIdentifier{"backslash", "8,1,1,60m/A\\B", "8S1A_B"},
                      StoredIdentifier{"control_character", "9,1,\t,100m CAM", "9S_CAM"}),
    [](const auto& row) { return std::string(row.param.what); });

// Meet programs write notes on lines beginning with ";": no race, no athlete.
struct Commented {
    const char* what;
    std::string evt;
    std::string startlist; // after the two leading empty lines
    std::string backups;   // names in the backup folder
    std::size_t comments;
};

void PrintTo(const Commented& c, std::ostream* os) {
    *os << c.what;
}

class CommentLines : public ExportRun, public ::testing::WithParamInterface<Commented> {};

// Declared ahead because the cases below use it, while its definition stands with the encoding
// tests further down.
std::string utf16le(std::u16string_view text);

TEST_P(CommentLines, AreReadPastAndCounted) {
    const auto& c = GetParam();
    const auto outcome = runText(c.evt);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(startlist(), "\r\n\r\n" + c.startlist);
    EXPECT_EQ(backups(), c.backups);
    // Notes leave no trace in either output file, so this count is the only sign that they were
    // seen.
    EXPECT_EQ(outcome.commentLines, c.comments);
}

// The smallest event file with a result: one race, and one athlete with bib 5 in lane 3.
const std::string kRace = "1,1,1,100m CAM\r\n,5,3,X,Y,Z\r\n";
// The start list line for the race in kRace. The athlete's line is spelled out in each case
// because the name can differ.
const std::string kRaceLine = "1S1CAM;;;;;;;;100;100m CAM\r\n";

// A lone ";" and ";;;" count as notes, but an empty line does not, so "comments_only" has three
// lines and a count of 2. Notes among the athletes do not end the race: both athletes stay under
// 1S1CAM. In the UTF-8 and UTF-16 cases the byte order mark has to go before the first line can be
// seen to begin with ";".
INSTANTIATE_TEST_SUITE_P(
    ExportRun, CommentLines,
    ::testing::Values(
        Commented{"at_the_top", "; Fichier export\xE9 par le programme X;;;\r\n" + kRace,
                  kRaceLine + ";;;3;5;Y;X;Z\r\n", "Temp1S1CAM", 1},
        Commented{"between_races", kRace + ";course suivante\r\n2,1,1,200m CAM\r\n,6,4,P,Q,R\r\n",
                  kRaceLine + ";;;3;5;Y;X;Z\r\n2S1CAM;;;;;;;;200;200m CAM\r\n;;;4;6;Q;P;R\r\n",
                  "Temp1S1CAM Temp2S1CAM", 1},
        Commented{"inside_a_race_s_athletes",
                  "1,1,1,100m CAM\r\n,5,3,X,Y,Z\r\n; forfait\r\n;\r\n,6,4,P,Q,R\r\n",
                  kRaceLine + ";;;3;5;Y;X;Z\r\n;;;4;6;Q;P;R\r\n", "Temp1S1CAM", 2},
        Commented{"utf8_with_comment_lines",
                  "\xEF\xBB\xBF; cr\xC3\xA9\xC3\xA9 par X\r\n" + kRace + "; fin\r\n",
                  kRaceLine + ";;;3;5;Y;X;Z\r\n", "Temp1S1CAM", 2},
        Commented{"utf16_with_comment_lines",
                  utf16le(u"; Plik, 'zawody.evt'\r\n1,1,1,100m CAM\r\n,5,3,\u0141ukasz,Y,Z\r\n"),
                  kRaceLine + ";;;3;5;Y;?ukasz;Z\r\n", "Temp1S1CAM", 1},
        // As an empty file: the two empty lines, no backup file.
        Commented{"comments_only", "; rien\r\n;;;\r\n\r\n", "", "", 2}),
    [](const auto& row) { return std::string(row.param.what); });

// A file picked by mistake is refused before anything is written: the camera
// keeps its start list and the backup files stay as they were.
struct WrongFile {
    const char* what;
    std::string bytes;
    // Searched for inside the reason, so the text around it may change without breaking the case.
    const char* found; // part of the reason
};

void PrintTo(const WrongFile& w, std::ostream* os) {
    *os << w.what;
}

class WrongFiles : public ExportRun, public ::testing::WithParamInterface<WrongFile> {};

TEST_P(WrongFiles, AreRefusedAndChangeNothing) {
    const auto& w = GetParam();
    // A good export comes first, so that there is a start list and a pair of backup files that the
    // refused run could damage.
    ASSERT_TRUE(run(kData / "two-races.evt").succeeded());
    const auto before = startlist();
    const auto backupBefore = backup("13F1JUF");
    const auto outcome = runText(w.bytes);
    // ASSERT stops the test here when no reason is set, as the next line dereferences the
    // optional.
    ASSERT_TRUE(outcome.notAnEventFile);
    EXPECT_NE(outcome.notAnEventFile->find(w.found), std::string::npos) << *outcome.notAnEventFile;
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_FALSE(outcome.startlistWritten);
    EXPECT_EQ(startlist(), before);
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF");
    EXPECT_EQ(backup("13F1JUF"), backupBefore);
    // Also shows that no partial or temporary file is left beside the start list.
    EXPECT_EQ(test::listFolder(dir / "csv"), "Startlist.csv");
}

const char* const kNoRace = "aucune ligne de course de la forme épreuve,tour,série,titre";

INSTANTIATE_TEST_SUITE_P(
    ExportRun, WrongFiles,
    ::testing::Values(
        WrongFile{"a_start_list",
                  "\r\n\r\n12S2CAM;;;;;;;;100;100m CAM\r\n;;;4;305;BERNARD;Hugo;AC EXEMPLE\r\n",
                  kNoRace},
        WrongFile{"a_camera_listing",
                  test::cameraListing(CameraStyle::Star, "100m CAM Serie 2",
                                      {{"1", "4", "305", "BERNARD", "Hugo", "AC", "11.84"}}),
                  kNoRace},
        WrongFile{"a_text_with_commas",
                  "# SibraTarvel\n\nThis program, which reads files, writes them, and more.\n"
                  "It carries start lists to the camera\nand results back to TARVEL.\n"
                  "Set-up\n\nRun the script, then the demo.\n",
                  "ne sont ni des courses ni des athlètes (ligne 1 : « # SibraTarvel »)"},
        WrongFile{"a_binary_file", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR,1,2,3", 22),
                  "octets nuls"},
        WrongFile{"semicolon_separated_lines", "Nom;Pr\xE9nom;Club;Temps\r\nROUX;Lea;AC;11.84\r\n",
                  kNoRace},
        WrongFile{"athletes_without_any_race", ",305,4,BERNARD,Hugo,AC\r\n,17,5,PETIT,Noe,AC\r\n",
                  kNoRace}),
    [](const auto& row) { return std::string(row.param.what); });

// Result files sit beside the event files and are the likeliest to be picked
// by mistake; each of their lines would otherwise become a race.
TEST_F(ExportRun, ResultFilesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(run(kData / "two-races.evt").succeeded());
    const auto before = startlist();
    const auto backupBefore = backup("13F1JUF");
    // An athlete line of an event file starts with an empty field, as in ",305,4". Here that field
    // holds a place, 1 or DQ, and the header ends with a time of day.
    const std::string ownResult = "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,14:32:05.120,\r\n"
                                  "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"
                                  "DQ,17,5,PETIT,Noe,STADE ESSAI,,\r\n";
    // The files are tried one after another over the same good export, so each pass also checks
    // that the passes before it changed nothing.
    for (const auto& file : {kData / "result-100m.lif", kData / "result-relay.lif",
                             kData / "result-long-jump.lff", dir.write("own.lif", ownResult)}) {
        const auto outcome = run(file);
        ASSERT_TRUE(outcome.notAnEventFile) << file;
        EXPECT_NE(outcome.notAnEventFile->find("il ressemble à un fichier de résultats : aucune "
                                               "ligne d'athlète"),
                  std::string::npos)
            << *outcome.notAnEventFile;
        EXPECT_NE(outcome.notAnEventFile->find("de la forme place,dossard,couloir,noms,club,temps"),
                  std::string::npos)
            << *outcome.notAnEventFile;
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(startlist(), before) << file;
        EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF") << file;
        EXPECT_EQ(backup("13F1JUF"), backupBefore) << file;
    }
}

// A meeting whose races have no athletes yet is still a start list: its race
// lines carry no time, whatever other fields follow the title.
TEST_F(ExportRun, RacesWithoutAthletesAreNoResultFile) {
    for (const std::string& evt : {std::string("1,1,1,100m CAM\r\n2,1,1,200m CAM\r\n"),
                                   std::string("3,1,1,Girls 4x800 Relay Varsity,,,,,,3200\r\n"
                                               "1,1,1,Boys 4x800 Relay Varsity,,,,,,3200\r\n")}) {
        const auto outcome = runText(evt);
        // The dereference is evaluated only when the check fails, which is when the optional holds
        // a reason.
        EXPECT_FALSE(outcome.notAnEventFile) << *outcome.notAnEventFile;
        EXPECT_TRUE(outcome.succeeded()) << evt;
    }
}

// An event file left empty by a failed copy, or holding notes only, never
// wipes a start list that has races; where there is none to keep, it gives
// the start list of two empty lines.
struct RacelessFile {
    const char* what;
    std::string evt;
    const char* said; // how the event file is described
};

void PrintTo(const RacelessFile& r, std::ostream* os) {
    *os << r.what;
}

class RacelessEventFiles : public ExportRun, public ::testing::WithParamInterface<RacelessFile> {};

TEST_P(RacelessEventFiles, NeverReplaceAStartListThatHasRaces) {
    const auto& r = GetParam();
    ASSERT_TRUE(run(kData / "two-races.evt").succeeded());
    const auto before = startlist();
    const auto backupBefore = backup("13F1JUF");
    const auto outcome = runText(r.evt);
    // This outcome is separate from a refusal: the input is acceptable as an event file, but what
    // it would replace is worth more.
    ASSERT_TRUE(outcome.startlistKept);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_FALSE(outcome.startlistWritten);
    EXPECT_EQ(startlist(), before);
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF");
    EXPECT_EQ(backup("13F1JUF"), backupBefore);
    EXPECT_EQ(test::listFolder(dir / "csv"), "Startlist.csv");
    // The request must name the same paths as the run did, since the report takes paths from it;
    // runText stored the event file as "meet.evt".
    const auto report =
        exportReport({dir / "meet.evt", CameraStyle::Trelmora, dir / "tmp", dir / "csv"}, outcome)
            .render(hostPathName);
    EXPECT_NE(report.find(r.said), std::string::npos) << report;
    // The number comes from the start list on disk, which holds 12S2CAM and 13F1JUF; athletes are
    // not counted.
    EXPECT_NE(report.find("qui compte 2 courses, reste tel quel"), std::string::npos) << report;
}

TEST_P(RacelessEventFiles, GiveTwoEmptyLinesWhereNoStartListHasRaces) {
    const auto& r = GetParam();
    // No start list exists at this point, so there is nothing to keep and the run counts as a
    // success.
    EXPECT_TRUE(runText(r.evt).succeeded());
    EXPECT_EQ(startlist(), "\r\n\r\n");
    // A start list of two empty lines holds no race to keep.
    EXPECT_TRUE(runText(r.evt).succeeded());
    EXPECT_EQ(startlist(), "\r\n\r\n");
    EXPECT_EQ(backups(), "");
}

// A file of only the three-byte UTF-8 mark is reported as empty, since the mark is not text. Blank
// lines and notes are content, so those files are said to contain no race.
INSTANTIATE_TEST_SUITE_P(
    ExportRun, RacelessEventFiles,
    ::testing::Values(RacelessFile{"empty", "", "est vide"},
                      RacelessFile{"blank_lines", "\r\n\r\n\n", "ne contient aucune course"},
                      RacelessFile{"comments_only", "; rien\r\n;;;\r\n\r\n",
                                   "ne contient aucune course"},
                      RacelessFile{"utf8_mark_only", "\xEF\xBB\xBF", "est vide"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(ExportRun, AnUnreadableStartListIsNotReplacedByAnEmptyEventFile) {
    // A folder under the file's name makes reading fail without changing any permissions. The
    // export cannot tell whether races would be lost, so it keeps what is there.
    std::filesystem::create_directory(dir / "csv" / "Startlist.csv");
    const auto outcome = runText("");
    ASSERT_TRUE(outcome.startlistKept);
    // rfind with position 0 looks at the start of the string only, so this checks for a prefix.
    EXPECT_EQ(outcome.startlistKept->holds.rfind("illisible (", 0), 0u)
        << outcome.startlistKept->holds;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "csv" / "Startlist.csv"));
}

TEST_F(ExportRun, AMissingEventFileWritesNothing) {
    const auto outcome = run(dir / "absent.evt");
    // A missing file has its own error, apart from the refusal of a file with the wrong content.
    ASSERT_TRUE(outcome.eventFileError);
    EXPECT_FALSE(outcome.startlistWritten);
    EXPECT_EQ(backups(), "");
    EXPECT_EQ(test::listFolder(dir / "csv"), "");
}

// Event files saved by other programs or editors: their text reaches the
// camera in cp1252, as if TARVEL had written it.
struct Encoded {
    const char* what;
    std::string bytes;
    const char* warning; // part of the warning; "" for none
    const char* athlete; // the athlete line of Startlist.csv (Trelmora layout), cp1252
};

void PrintTo(const Encoded& e, std::ostream* os) {
    *os << e.what;
}

std::string utf16(std::u16string_view text, bool bigEndian) {
    // The byte order mark comes first: FE FF for big endian, FF FE for little endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // U+00EF is appended as 00 EF in big endian and as EF 00 in little endian. Building a
        // std::string from the two characters keeps the zero byte, which a C string would take for
        // its end.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string utf16le(std::u16string_view text) {
    return utf16(text, false);
}

// The literal is split after \xAF because a hex escape takes in all hex digits that follow, and
// the "c" of the name is one.
const std::string kUtf8 = "12,1,2,100m CAM\r\n,305,4,BERNARD,Lo\xC3\xAF"
                          "c,AC \xC3\x89TOILE\r\n";

class EncodedEventFiles : public ExportRun, public ::testing::WithParamInterface<Encoded> {};

TEST_P(EncodedEventFiles, ReadAsCp1252Text) {
    const auto& e = GetParam();
    const auto outcome = runText(e.bytes);
    ASSERT_TRUE(outcome.succeeded());
    // Compares the whole file, so a leftover byte order mark or a stray zero byte would show.
    EXPECT_EQ(startlist(),
              std::string("\r\n\r\n12S2CAM;;;;;;;;100;100m CAM\r\n") + e.athlete + "\r\n");
    EXPECT_EQ(backups(), "Temp12S2CAM");
    if (*e.warning == '\0') {
        EXPECT_TRUE(outcome.warnings.empty());
    } else {
        // One warning and no more, even when the text was both converted and lost characters.
        ASSERT_EQ(outcome.warnings.size(), 1u);
        const auto text = outcome.warnings[0].render(hostPathName);
        EXPECT_NE(text.find(e.warning), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExportRun, EncodedEventFiles,
    ::testing::Values(
        Encoded{"cp1252_left_alone",
                "12,1,2,100m CAM\r\n,305,4,BERNARD,Lo\xEF"
                "c,AC \xC9TOILE\r\n",
                "",
                ";;;4;305;Lo\xEF"
                "c;BERNARD;AC \xC9TOILE"},
        Encoded{"utf8_without_mark", kUtf8, "en UTF-8",
                ";;;4;305;Lo\xEF"
                "c;BERNARD;AC \xC9TOILE"},
        Encoded{"utf8_with_mark", "\xEF\xBB\xBF" + kUtf8, "en UTF-8",
                ";;;4;305;Lo\xEF"
                "c;BERNARD;AC \xC9TOILE"},
        Encoded{"utf8_mark_on_ascii",
                "\xEF\xBB\xBF"
                "12,1,2,100m CAM\r\n,305,4,BERNARD,Hugo,AC\r\n",
                "en UTF-8", ";;;4;305;Hugo;BERNARD;AC"},
        Encoded{"utf16_le", utf16(u"12,1,2,100m CAM\r\n,305,4,BERNARD,Lo\u00EFc,AC\r\n", false),
                "en UTF-16 LE",
                ";;;4;305;Lo\xEF"
                "c;BERNARD;AC"},
        Encoded{"utf16_be", utf16(u"12,1,2,100m CAM\r\n,305,4,BERNARD,Lo\u00EFc,AC\r\n", true),
                "en UTF-16 BE",
                ";;;4;305;Lo\xEF"
                "c;BERNARD;AC"},
        Encoded{"polish_name_in_utf8",
                "12,1,2,100m CAM\r\n,305,4,W\xC3\x93JCIK,\xC5\x81ukasz,AC\r\n",
                "devenus « ? » (ligne 2)", ";;;4;305;?ukasz;W\xD3JCIK;AC"},
        Encoded{"character_beyond_the_basic_plane_in_utf16",
                utf16(u"12,1,2,100m CAM\r\n,305,4,BERNARD,Hugo \U0001F3C3,AC\r\n", false),
                "devenus « ? » (ligne 2)", ";;;4;305;Hugo ?;BERNARD;AC"},
        Encoded{"plain_ascii", "12,1,2,100m CAM\r\n,305,4,BERNARD,Hugo,AC\r\n", "",
                ";;;4;305;Hugo;BERNARD;AC"}),
    [](const auto& row) { return std::string(row.param.what); });

// Expected counts for a larger event file; the content of the written files is not compared.
struct ForeignFile {
    const char* name;
    std::size_t races; // backup files written
    std::size_t startlistLines;
    std::size_t comments;
};

TEST_F(ExportRun, EventFilesFromOtherProgramsAreRead) {
    const auto folder = std::filesystem::path(SIBRATARVEL_TEST_DATA) / "realworld";
    for (const auto& f :
         {ForeignFile{"it-meet.evt", 14, 109, 0}, ForeignFile{"us-highschool-meet.evt", 43, 430, 0},
          ForeignFile{"pl-meet-utf16.evt", 63, 408, 1}}) {
        // The files share one fixture, so backups of the meeting before are cleared to give each
        // one an empty folder.
        std::filesystem::remove_all(dir / "tmp");
        std::filesystem::create_directory(dir / "tmp");
        const auto outcome = run(folder / f.name);
        EXPECT_FALSE(outcome.eventFileError) << f.name;
        EXPECT_EQ(outcome.backupFilesWritten.size(), f.races) << f.name;
        EXPECT_EQ(outcome.startListLines.size(), f.startlistLines) << f.name;
        EXPECT_EQ(outcome.commentLines, f.comments) << f.name;
        EXPECT_TRUE(outcome.backupFailures.empty()) << f.name;
        // The event files lie outside the temporary folder, so anything listed beyond "csv" and
        // "tmp" would come from an identifier that acted as a path.
        EXPECT_EQ(test::listFolder(dir.path()), "csv tmp") << f.name;
    }
}

// Races without their backup file would lose TARVEL's names when converted:
// the camera keeps the start list it has, and no export is ever half done.
TEST_F(ExportRun, AMissingBackupFolderNamesEveryRaceAndKeepsTheStartList) {
    // Holds a race that is not in the event file, so a replaced start list could not be mistaken
    // for the old one.
    dir.write("csv/Startlist.csv", "\r\n\r\n1S1CAM;;;;;;;;100;100m CAM\r\n");
    const auto outcome =
        runExport({kData / "two-races.evt", CameraStyle::Trelmora, dir / "nothere", dir / "csv"});
    EXPECT_FALSE(outcome.succeeded());
    // Both races are reported, so the export goes on after the first failed backup and lists the
    // failures in race order.
    ASSERT_EQ(outcome.backupFailures.size(), 2u);
    EXPECT_EQ(outcome.backupFailures[1].raceIdentifier, "13F1JUF");
    EXPECT_FALSE(outcome.startlistWritten);
    EXPECT_TRUE(outcome.previousStartlistKept);
    EXPECT_EQ(startlist(), "\r\n\r\n1S1CAM;;;;;;;;100;100m CAM\r\n");
    const auto report =
        exportReport({kData / "two-races.evt", CameraStyle::Trelmora, dir / "nothere", dir / "csv"},
                     outcome)
            .render(hostPathName);
    EXPECT_NE(report.find("Startlist.csv NON écrit"), std::string::npos) << report;
    EXPECT_NE(report.find("le Startlist.csv précédent est toujours en place"), std::string::npos)
        << report;
}

TEST_F(ExportRun, AMissingStartListFolderIsReportedAndKeepsTheBackupFiles) {
    // The reverse of the missing backup folder: the backups are already written when the start
    // list fails, and they are not taken back.
    const auto outcome =
        runExport({kData / "two-races.evt", CameraStyle::Trelmora, dir / "tmp", dir / "nothere"});
    EXPECT_FALSE(outcome.startlistWritten);
    EXPECT_FALSE(outcome.startlistError.empty());
    EXPECT_FALSE(outcome.previousStartlistKept); // there was none
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF");
}

TEST_F(ExportRun, ABackupFolderAtAFolderRootWritesDirectlyThere) {
    // A drive root reaches the core as a host path such as "/": joining never doubles the
    // separator.
    const auto outcome = runExport({kData / "two-races.evt", CameraStyle::Trelmora,
                                    dir.path() / "tmp" / "", dir / "csv" / ""});
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(backups(), "Temp12S2CAM Temp13F1JUF");
    EXPECT_TRUE(std::filesystem::exists(dir / "csv" / "Startlist.csv"));
}

} // namespace
} // namespace sibratarvel
