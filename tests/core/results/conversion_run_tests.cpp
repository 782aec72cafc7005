/*
 * Runs whole conversions on real files in a temporary folder: a camera listing in cl and a race
 * backup in tmp go in, and a result file in lif should come out. The tests write the inputs, run
 * the conversion and then check both the ConversionOutcome and the folder, because a refusal must
 * leave nothing on disk. The outcome carries the failure or the warnings, the result name and
 * flags such as resultFolderChanged. Order matters within a test: the backup file has to be in
 * place before the conversion, and a result left by one conversion influences the next.
 */
#include "results/conversion_run.h"
#include "results/conversion_session.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#ifdef __linux__
#include <sys/inotify.h>
#endif
#include <random>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sibratarvel {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;
const fs::path kData = fs::path(SIBRATARVEL_TEST_DATA) / "results";

// The backup file the export leaves for the worked example's race.
const std::string kBackup = "12,S,2,100m CAM,\r\n"
                            "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                            "5,17,Noe,PETIT,STADE ESSAI\r\n";

// A Star camera file: the wind on line 13, the start on line 14, the results from line 17.
std::string starFile(const std::string& title, const std::vector<ResultFields>& results) {
    return test::cameraListing(CameraStyle::Star, title, results, {.wind = "+1.3 m/s"});
}

// The header record: event, round and heat, then title and wind as fields 4 and 5, five empty
// fields, and the start time as field 11. A header without a start time therefore ends in seven
// commas after the wind.
const std::string kHeader1 = "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,14:32:05.120,\r\n";
// The asterisk is the marker that the reader cuts off, so the result files hold 11.84.
const ResultFields kHugo{"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84*"};

class ConversionRun : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so lif starts out empty. dir is a member and
    // exists before this body runs.
    ConversionRun() {
        fs::create_directory(dir / "cl");
        fs::create_directory(dir / "lif");
        fs::create_directory(dir / "tmp");
    }
    ConversionOutcome convert(const std::string& name, int cameraStyle = 1) {
        // The name goes in beside the path and is used on its own: the race identifier comes from
        // it, and with that the name of the backup file and the race numbers used when no backup
        // line is found.
        return runConversion({dir / "cl" / name, name, dir / "lif",
                              static_cast<CameraStyle>(cameraStyle), dir / "tmp"});
    }
    ConversionOutcome convertText(const std::string& text, int cameraStyle = 1,
                                  const std::string& name = "12S2CAM.cl") {
        dir.write("cl/" + name, text);
        return convert(name, cameraStyle);
    }
    void backup(const std::string& text, const std::string& race = "12S2CAM") {
        // The conversion looks for Temp followed by the base name of the camera file, Temp12S2CAM
        // for 12S2CAM.cl, so race has to fit the name given to convertText.
        dir.write("tmp/Temp" + race, text);
    }
    std::string lif(const std::string& name) const {
        return test::readBytes(dir / "lif" / (name + ".lif"));
    }
    std::string lifFolder() const { return test::listFolder(dir / "lif"); }

    test::TempDir dir;
};

struct WorkedExample {
    const char* what;
    const char* fixture;
    int cameraStyle;
    std::string backup; // empty: no backup file
    std::string fileName;
    std::string lif;
};

void PrintTo(const WorkedExample& c, std::ostream* os) {
    *os << c.what;
}

// The rows come in through WithParamInterface because the fixture is already a ::testing::Test;
// TestWithParam would add a second one.
class WorkedExamples : public ConversionRun, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExamples, ReproduceByteForByte) {
    const auto& c = GetParam();
    fs::copy_file(kData / c.fixture, dir / "cl" / "12S2CAM.cl");
    // An empty text means that no backup file exists, which is not the same case as an empty file.
    if (!c.backup.empty()) {
        backup(c.backup);
    }
    const auto outcome = convert("12S2CAM.cl", c.cameraStyle);
    EXPECT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_TRUE(outcome.failure.empty());
    EXPECT_TRUE(outcome.resultFolderChanged);
    EXPECT_EQ(outcome.resultName, c.fileName + ".lif");
    EXPECT_EQ(outcome.resultFile, dir / "lif" / (c.fileName + ".lif"));
    EXPECT_EQ(lifFolder(), c.fileName + ".lif");
    EXPECT_EQ(lif(c.fileName), c.lif);
}

// A backup line reads lane, bib, first name, surname, club. A result record reads rank, bib, lane,
// surname, first name, club, time. So "4,305" in the backup stands behind "1,305,4" in the result.
// A status such as DQ takes the rank field and the time stays empty. The expected texts with and
// without a backup file are equal because the camera's names and the race numbers read from
// 12S2CAM agree with the backup.
INSTANTIATE_TEST_SUITE_P(
    ConversionRun, WorkedExamples,
    ::testing::Values(WorkedExample{"star_with_backup", "worked-star.cl", 1, kBackup,
                                    "100M CAM SERIE 2  FINALE A",
                                    kHeader1 + "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"
                                               "DQ,17,5,PETIT,Noe,STADE ESSAI,,\r\n"},
                      // Without the backup file the header carries what its race
                      // line would, and the Star camera's names stand surname first.
                      WorkedExample{"star_without_backup", "worked-star.cl", 1, "",
                                    "100M CAM SERIE 2  FINALE A",
                                    kHeader1 + "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"
                                               "DQ,17,5,PETIT,Noe,STADE ESSAI,,\r\n"},
                      WorkedExample{"trelmora_with_backup", "worked-trelmora.cl", 0,
                                    "12,S,2,400m CAM,\r\n"
                                    "4,305,Hugo,BERNARD,AC EXEMPLE\r\n"
                                    "5,17,Noe,PETIT,STADE ESSAI\r\n",
                                    "400M CAM SERIE 2  FINALE A",
                                    "12,S,2,400m CAM Serie 2 - Finale (A),+0.4,,,,,,,\r\n"
                                    "1,305,4,BERNARD,Hugo,AC EXEMPLE,62.34,\r\n"},
                      WorkedExample{"trelmora_without_backup", "worked-trelmora.cl", 0, "",
                                    "400M CAM SERIE 2  FINALE A",
                                    "12,S,2,400m CAM Serie 2 - Finale (A),+0.4,,,,,,,\r\n"
                                    "1,305,4,BERNARD,Hugo,AC EXEMPLE,62.34,\r\n"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(ConversionRun, GivesEveryLineReadToTheLog) {
    fs::copy_file(kData / "worked-star.cl", dir / "cl" / "12S2CAM.cl");
    Lines log;
    ConversionRequest request{dir / "cl" / "12S2CAM.cl", "12S2CAM.cl", dir / "lif",
                              CameraStyle::Star, dir / "tmp"};
    request.lineLog = [&log](std::string_view line) { log.emplace_back(line); };
    ASSERT_TRUE(runConversion(request).resultWritten);
    ASSERT_EQ(log.size(), 18u);
    EXPECT_EQ(log[13], "D\xE9part             14:32:05.120");
}

struct Lookup {
    const char* what;
    std::string backup;
    std::vector<ResultFields> results; // of a Star file titled "100m CAM Serie 2 - Finale (A)"
    std::string lif;
};

void PrintTo(const Lookup& c, std::ostream* os) {
    *os << c.what;
}

class BackupLookups : public ConversionRun, public ::testing::WithParamInterface<Lookup> {};

TEST_P(BackupLookups, LastMatchingLineDecides) {
    const auto& c = GetParam();
    backup(c.backup);
    const auto outcome = convertText(starFile("100m CAM Serie 2 - Finale (A)", c.results));
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(lif("100M CAM SERIE 2  FINALE A"), c.lif);
}

// A bib must equal the whole field, and the last match wins field by field: a later line for bib
// 305 with just a first name replaces that name and leaves surname and club. Bib 0 searches for
// the lane and three commas anywhere in a line, so lane 4 also matches "14,,,Relais 2", which
// comes last. An empty bib needs the lane as the first field and an empty second one, so the same
// backup gives "Relais 1". Without bib and lane nothing is looked up. Trailing spaces of a field
// are cut, leading ones stay.
INSTANTIATE_TEST_SUITE_P(
    ConversionRun, BackupLookups,
    ::testing::Values(Lookup{"earlier_race_of_the_same_export_loses",
                             "12,S,1,100m CAM,\r\n4,305,Old,OLDER,OLD CLUB\r\n" + kBackup,
                             {kHugo},
                             kHeader1 + "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"},
                      Lookup{"matching_line_lacking_fields_keeps_the_earlier_values",
                             kBackup + "9,305,Hugues\r\n12\r\n",
                             {kHugo},
                             "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,14:32:05.120,\r\n"
                             "1,305,4,BERNARD,Hugues,AC EXEMPLE,11.84,\r\n"},
                      Lookup{"trailing_spaces_removed",
                             "12  ,S ,2 ,100m CAM,\r\n4,305, Hugo  ,BERNARD ,AC EXEMPLE   \r\n",
                             {kHugo},
                             kHeader1 + "1,305,4,BERNARD, Hugo,AC EXEMPLE,11.84,\r\n"},
                      Lookup{"no_title_match_reads_the_race_from_the_name_athletes_still_found",
                             "13,F,1,200m JUF,\r\n4,305,Hugo,BERNARD,AC EXEMPLE\r\n",
                             {kHugo},
                             "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,14:32:05.120,\r\n"
                             "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"},
                      Lookup{"bib_is_a_whole_field_not_a_prefix",
                             kBackup,
                             {ResultFields{"1", "4", "30", "CAMERA", "Name", "CLUB", "11.84"}},
                             kHeader1 + "1,30,4,CAMERA,Name,CLUB,11.84,\r\n"},
                      Lookup{"bib_0_looks_up_the_lane_followed_by_three_commas",
                             kBackup + "4,,,Relais 1,AC LYON\r\n",
                             {ResultFields{"1", "4", "0", "A", "B", "C", ""}},
                             kHeader1 + "1,0,4,Relais 1,,AC LYON,,\r\n"},
                      Lookup{"bib_0_search_is_not_anchored",
                             kBackup + "4,,,Relais 1,AC LYON\r\n14,,,Relais 2,US CRETEIL\r\n",
                             {ResultFields{"1", "4", "0", "A", "B", "C", ""}},
                             kHeader1 + "1,0,4,Relais 2,,US CRETEIL,,\r\n"},
                      // A relay team has no bib: its lane's line without a bib names it.
                      Lookup{"empty_bib_looks_up_its_lane_without_a_bib",
                             kBackup + "4,,,Relais 1,AC LYON\r\n14,,,Relais 2,US CRETEIL\r\n",
                             {ResultFields{"1", "4", "", "A", "B", "C", ""}},
                             kHeader1 + "1,,4,Relais 1,,AC LYON,,\r\n"},
                      Lookup{"empty_bib_never_takes_a_line_that_merely_holds_an_empty_field",
                             kBackup + "6,,Lea,ROUX,US CRETEIL\r\n9,8,4,,X\r\n",
                             {ResultFields{"1", "4", "", "A", "B", "C", ""}},
                             kHeader1 + "1,,4,A,B,C,,\r\n"},
                      Lookup{"empty_bib_takes_the_last_line_of_its_lane",
                             kBackup + "4,,,Old,OLD CLUB\r\n4,,Zoe,FAURE,AC LYON\r\n",
                             {ResultFields{"1", "4", "", "A", "B", "C", ""}},
                             kHeader1 + "1,,4,FAURE,Zoe,AC LYON,,\r\n"},
                      Lookup{"empty_bib_and_empty_lane_keep_the_camera_names",
                             kBackup + ",,Lea,ROUX,US CRETEIL\r\n",
                             {ResultFields{"1", "", "", "A", "B", "C", ""}},
                             kHeader1 + "1,,,A,B,C,,\r\n"},
                      Lookup{"lone_lf_line_ends_read_as_lines",
                             "12,S,2,100m CAM,\n4,305,Hugo,BERNARD,AC EXEMPLE\n",
                             {kHugo},
                             kHeader1 + "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"}),
    [](const auto& row) { return std::string(row.param.what); });

// A window or a watch killed in the middle of a write leaves its temporary
// file in the result folder: the next conversion into that folder removes it,
// and nothing of another naming, nor a temporary file still being written.
TEST_F(ConversionRun, TheSessionRemovesWhatAKilledRunLeftInTheResultFolder) {
    // Old enough to count as abandoned. The file written after the loop keeps its current time and
    // must survive.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name :
         {".sibratarvel-0000abcd.tmp", ".other-0000abcd.tmp", "x.tmp", ".sibratarvel-12.tmp"}) {
        // Of these names just the first has the program's prefix and eight hex digits, so it alone
        // is removed. The number 12 is too short, and the other two lack the prefix.
        dir.write(std::string("lif/") + name, std::string(195, 'x'));
        // This has to follow the write, which stamps the file with the current time.
        fs::last_write_time(dir / "lif" / name, old);
    }
    dir.write("lif/.sibratarvel-00001111.tmp", "being written right now");
    fs::copy_file(kData / "worked-star.cl", dir / "cl" / "12S2CAM.cl");
    ConversionSession session;
    const auto outcome = session.convert(
        {dir / "cl" / "12S2CAM.cl", "12S2CAM.cl", dir / "lif", CameraStyle::Star, dir / "tmp"});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(lifFolder(), ".other-0000abcd.tmp .sibratarvel-00001111.tmp .sibratarvel-12.tmp "
                           "100M CAM SERIE 2  FINALE A.lif x.tmp");
}

TEST_F(ConversionRun, BackupFolderAtARootTakesNoSecondSeparator) {
    backup(kBackup);
    fs::copy_file(kData / "worked-star.cl", dir / "cl" / "12S2CAM.cl");
    const auto outcome =
        runConversion({dir / "cl" / "12S2CAM.cl", "12S2CAM.cl", (dir / "lif").string() + "/",
                       CameraStyle::Star, (dir / "tmp").string() + "/"});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    // Compared as text: as fs::path values, a doubled slash and a single one would be equal and
    // the check would prove nothing.
    EXPECT_EQ(outcome.resultFile.string(),
              (dir / "lif").string() + "/100M CAM SERIE 2  FINALE A.lif");
    EXPECT_EQ(lif("100M CAM SERIE 2  FINALE A").substr(0, kHeader1.size()), kHeader1);
}

// Without a backup line the header carries the race identifier read back,
// or nothing: never numbers cut at the wrong characters, which could place
// the results on another race.
struct NamedRace {
    const char* baseName;
    std::string header;
    const char* warning;
};

TEST_F(ConversionRun, WithoutABackupLineTheHeaderReadsTheRaceFromTheName) {
    // The names are read as digits, round code, digits. 1421BEF has no round code after its
    // digits, so the three fields stay empty together instead of keeping 1421.
    const NamedRace cases[] = {
        {"12S2CAM", "12,S,2,", "tirés du nom du fichier de course : 12, S, 2"},
        {"7F1CAM", "7,F,1,", "tirés du nom du fichier de course : 7, F, 1"},
        {"16SF1V1M", "16,SF,1,", "tirés du nom du fichier de course : 16, SF, 1"},
        {"13S1TC ", "13,S,1,", "tirés du nom du fichier de course : 13, S, 1"},
        {"1421BEF", ",,,", "laissés vides : le nom « 1421BEF » ne se lit pas comme une course"},
        {"course", ",,,", "laissés vides : le nom « course » ne se lit pas comme une course"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.baseName) + ".cl";
        const auto outcome = convertText(starFile("100m", {kHugo}), 1, name);
        ASSERT_TRUE(outcome.resultWritten) << c.baseName;
        EXPECT_EQ(lif("100M"), c.header + "100m,+1.3,,,,,,14:32:05.120,\r\n"
                                          "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n")
            << c.baseName;
        // A single warning tells both things: that there is no backup file and where the race
        // numbers come from.
        ASSERT_EQ(outcome.warnings.size(), 1u) << c.baseName;
        const auto warning = outcome.warnings[0].render(hostPathName);
        EXPECT_NE(warning.find("pas de fichier de sauvegarde"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        // Each case writes 100M.lif. If the file stayed, it would hold another race than the next
        // case, and a warning about replacing it could break the count of one.
        fs::remove(dir / "cl" / name);
        fs::remove(dir / "lif" / "100M.lif");
    }
}

// The names stand surname first in the result file, whichever camera read
// them and whether or not the backup file named them.
TEST_F(ConversionRun, NamesStandSurnameFirstForBothCameras) {
    const ResultFields hugo{"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", ""};
    const std::string expected = "1,305,4,BERNARD,Hugo,AC EXEMPLE,,\r\n";
    // false has to come first: once written, the backup file stays for the rest of the test.
    for (const bool withBackup : {false, true}) {
        if (withBackup) {
            backup("12,S,2,100m CAM,\r\n4,305,Hugo,BERNARD,AC EXEMPLE\r\n");
        }
        for (const auto style : {CameraStyle::Star, CameraStyle::Trelmora}) {
            // A Trelmora listing has the first name column before the surname, a Star listing the
            // reverse, and the records must still be the same.
            const auto outcome = convertText(test::cameraListing(style, "100m CAM", {hugo}),
                                             static_cast<int>(style));
            ASSERT_TRUE(outcome.resultWritten);
            const auto lifText = lif("100M CAM");
            // The text after the first CRLF is compared, so the header record is left out.
            EXPECT_EQ(lifText.substr(lifText.find("\r\n") + 2), expected)
                << "camera style " << static_cast<int>(style) << (withBackup ? " with" : " without")
                << " backup";
        }
    }
}

TEST_F(ConversionRun, HeaderRecordOnlyWhileTheWorkListIsEmpty) {
    // "Rang" at line 3 makes lines 5 to 13 results, all before the first
    // lookup point (the distance line 13, carrying the wind): no header record.
    const Lines lines{"SIBRA",
                      "date",
                      "Rang",
                      "----",
                      test::resultLine(CameraStyle::Star,
                                       {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"}),
                      "",
                      "",
                      "",
                      "",
                      "",
                      std::string(15, ' ') + "100m CAM Serie 2",
                      "",
                      std::string(23, ' ') + "100 m           Vitesse du vent : +1.3",
                      test::resultLine(CameraStyle::Star,
                                       {"2", "5", "17", "PETIT", "Noe", "STADE ESSAI", "12.01"})};
    backup(kBackup);
    const auto outcome = convertText(test::crlfText(lines));
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(lif("100M CAM SERIE 2"), "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"
                                       "2,17,5,PETIT,Noe,STADE ESSAI,12.01,\r\n");
}

TEST_F(ConversionRun, SameTitleTwiceReplacesTheFile) {
    backup(kBackup);
    ASSERT_TRUE(convertText(starFile("100m CAM", {kHugo})).resultWritten);
    const auto again = convertText(starFile("100m CAM", {kHugo}));
    ASSERT_TRUE(again.resultWritten);
    EXPECT_EQ(again.resultName, "100M CAM.lif");
    // The same title gives the same file name. With no results in the listing, the file must end
    // up with its header alone, which shows that the old content is replaced and not added to.
    const auto other = convertText(starFile("100m CAM", {}), 1, "12S2CAM.second.cl");
    ASSERT_TRUE(other.resultWritten);
    EXPECT_EQ(lifFolder(), "100M CAM.lif");
    EXPECT_EQ(lif("100M CAM"), "12,S,2,100m CAM,+1.3,,,,,,14:32:05.120,\r\n");
}

struct Failure {
    const char* what;
    std::string cameraText; // written as cl/<cameraName> unless empty
    std::string cameraName;
    std::string resultFolder; // below the test folder
    // True when the failure comes before the first lookup point; resultFolderChanged is then
    // expected to be false.
    bool stopMode;
    std::optional<std::string> resultName;
    // Lines passed to lineLog before the failure. A complete listing with one result has 17: 14 of
    // header, two of headings and the result.
    std::size_t linesRead;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.what;
}

class ConversionFailures : public ConversionRun, public ::testing::WithParamInterface<Failure> {};

TEST_P(ConversionFailures, NoFileAndTheOutcomeSaysWhy) {
    const auto& f = GetParam();
    if (!f.cameraText.empty()) {
        dir.write("cl/" + f.cameraName, f.cameraText);
    }
    backup(kBackup);
    std::size_t linesRead = 0;
    // Without a name the path stays empty as well, because joining an empty name to cl would give
    // the cl folder itself.
    ConversionRequest request{f.cameraName.empty() ? fs::path() : dir / "cl" / f.cameraName,
                              f.cameraName, dir / f.resultFolder, CameraStyle::Star, dir / "tmp"};
    request.lineLog = [&linesRead](std::string_view) { ++linesRead; };
    const auto outcome = runConversion(request);
    EXPECT_FALSE(outcome.resultWritten);
    EXPECT_FALSE(outcome.failure.empty());
    EXPECT_EQ(outcome.resultFolderChanged, !f.stopMode);
    EXPECT_EQ(outcome.resultName, f.resultName);
    EXPECT_EQ(linesRead, f.linesRead);
    EXPECT_EQ(lifFolder(), "");
    // Nothing may appear beside the three folders, so a missing result folder is not created
    // either.
    EXPECT_EQ(test::listFolder(dir.path()), "cl lif tmp");
}

const std::string kWorked = starFile("100m CAM Serie 2 - Finale (A)", {kHugo});

// The listings of 11 lines end at the rank line, before the distance line, so no lookup point is
// reached and stopMode is true. A title loses its first slash but keeps a second: "4x100m / Relais
// / B" becomes "4X100M  RELAIS / B", which cannot be one file name. A device name or a question
// mark is refused on every system, not just on Windows. In these cases the outcome still reports
// the name that was refused. The camera name ".." leads from cl to the test folder, which is no
// file.
INSTANTIATE_TEST_SUITE_P(
    ConversionRun, ConversionFailures,
    ::testing::Values(
        Failure{"no_camera_file_chosen", "", "", "lif", true, std::nullopt, 0},
        Failure{"camera_file_missing", "", "12S2CAM.cl", "lif", true, std::nullopt, 0},
        Failure{"camera_file_is_a_folder", "", "..", "lif", true, std::nullopt, 0},
        Failure{"camera_name_without_dot", kWorked, "12S2CAM", "lif", true, std::nullopt, 1},
        Failure{"result_folder_missing_after_a_lookup", kWorked, "12S2CAM.cl", "nothere", false,
                "100M CAM SERIE 2  FINALE A.lif", 17},
        Failure{"result_folder_missing_before_any_lookup",
                test::crlfText({"a", "b", "", "", "", "", "", "", "", "100m", "Rang"}),
                "12S2CAM.cl", "nothere", true, "100M.lif", 11},
        Failure{"title_keeping_a_slash", starFile("4x100m / Relais / B", {kHugo}), "12S2CAM.cl",
                "lif", false, "4X100M  RELAIS / B.lif", 17},
        Failure{"title_naming_a_device", starFile("Con", {kHugo}), "12S2CAM.cl", "lif", false,
                "CON.lif", 17},
        Failure{"title_with_a_question_mark", starFile("100m CAM ?", {kHugo}), "12S2CAM.cl", "lif",
                false, "100M CAM ?.lif", 17},
        Failure{"title_keeping_a_slash_before_any_lookup",
                test::crlfText({"a", "b", "", "", "", "", "", "", "", "../x / y", "Rang"}),
                "12S2CAM.cl", "lif", true, "..X / Y.lif", 11}),
    [](const auto& row) { return std::string(row.param.what); });

#ifdef __linux__
// Linux shows this file as an ordinary one, but the start of the address space is not mapped, so
// the first read fails. The name mem.cl is passed along because a name without a dot would be a
// failure of its own.
TEST_F(ConversionRun, ReadErrorBeforeAnyLookupIsAStopModeFailure) {
    // Opening succeeds but reading does not.
    const auto outcome =
        runConversion({"/proc/self/mem", "mem.cl", dir / "lif", CameraStyle::Star, dir / "tmp"});
    EXPECT_FALSE(outcome.resultWritten);
    EXPECT_FALSE(outcome.resultFolderChanged);
    const auto why = outcome.failure.render(hostPathName);
    EXPECT_NE(why.find("erreur de lecture du fichier de course « /proc/self/mem » : "),
              std::string::npos)
        << why;
    EXPECT_EQ(lifFolder(), "");
}
#endif

TEST_F(ConversionRun, AFileThatCannotBeOpenedIsToldApartFromAReadError) {
    const auto outcome = runConversion(
        {dir / "cl" / "absent.cl", "absent.cl", dir / "lif", CameraStyle::Star, dir / "tmp"});
    EXPECT_FALSE(outcome.resultWritten);
    const auto why = outcome.failure.render(hostPathName);
    EXPECT_NE(why.find("impossible d'ouvrir le fichier de course « "), std::string::npos) << why;
}

TEST_F(ConversionRun, RandomBytesNeitherCrashNorWriteOutsideTheResultFolder) {
    // The generator gives the same numbers for the same seed on every system, so a failing round
    // can be repeated.
    std::mt19937 random(20260614);
    // About half of the bytes come from pieces of a listing, with extra line ends, which gives the
    // input a chance to reach the later rules. The others can have any value, NUL included.
    const std::string alphabet = "\r\n \r\n Rang*/\\.,0123456789:D\xE9partSFVitesse du vent :";
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 4000, '\0');
        for (auto& c : bytes) {
            c = random() % 2 == 0 ? alphabet[random() % alphabet.size()]
                                  : static_cast<char>(random());
        }
        // The first half of the same bytes serves as the backup file, so its parser meets broken
        // input too.
        backup(bytes.substr(0, bytes.size() / 2));
        const auto outcome = convertText(bytes, static_cast<int>(random() % 3), "12S2CAM.cl");
        // A run must end with either a result or a reason, not with both and not with neither.
        EXPECT_EQ(outcome.resultWritten, outcome.failure.empty());
        EXPECT_EQ(test::listFolder(dir.path()), "cl lif tmp");
        if (outcome.resultWritten) {
            EXPECT_EQ(outcome.resultFile.parent_path(), dir / "lif");
        }
        // An empty folder for each round keeps an earlier result from having a say in the next
        // one.
        fs::remove_all(dir / "lif");
        fs::create_directory(dir / "lif");
    }
}

#ifdef __linux__
// The kernel's file events count how often the backup file is opened.
TEST_F(ConversionRun, BackupFileIsReadOnceAWholeRun) {
    backup(kBackup);
    // Non-blocking, so that read returns an error once the queue is empty. That ends the loop
    // below; otherwise it would wait for more events.
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(events, 0);
    // The watch starts after the backup file is written, because that write opens the file too and
    // would be counted.
    ASSERT_GE(inotify_add_watch(events, (dir / "tmp" / "Temp12S2CAM").c_str(), IN_OPEN), 0);
    // Three lookup points (distance line, line 13, start line) and three results.
    const auto listing =
        test::cameraListing(CameraStyle::Star, "100m CAM",
                            {kHugo, kHugo, ResultFields{"2", "5", "17", "", "", "", "12.01"}},
                            {.wind = "+1.3", .windOnDistanceLine = true});
    const auto outcome = convertText(listing, 1);
    int opened = 0;
    // The buffer is read as inotify_event records below, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(events, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            opened += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            // Events follow each other without a fixed size: each is followed by len bytes for a
            // name, and the step has to cover both.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(events);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(lif("100M CAM"), "12,S,2,100m CAM,+1.3,,,,,,,\r\n"
                               "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"
                               "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n"
                               "2,17,5,PETIT,Noe,STADE ESSAI,12.01,\r\n");
}
#endif

// Files that are not a finished listing of the chosen camera: nothing is
// written and the reason says what is wrong.
struct Refusal {
    const char* what;
    std::string text; // the camera file
    int cameraStyle;
    const char* said; // part of the reason
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}

class ConversionRefusals : public ConversionRun, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ConversionRefusals, NothingWrittenAndTheReasonSaysWhy) {
    const auto& r = GetParam();
    // The title "100m CAM" gives this same file name, so a refusal that wrote or removed anything
    // would change the earlier result.
    dir.write("lif/100M CAM.lif", "earlier result");
    backup(kBackup);
    const auto outcome = convertText(r.text, r.cameraStyle);
    EXPECT_FALSE(outcome.resultWritten);
    const auto why = outcome.failure.render(hostPathName);
    EXPECT_NE(why.find(r.said), std::string::npos) << why;
    // The core names no front end's control or option: each adds its own.
    EXPECT_EQ(why.find("StartList pour"), std::string::npos) << why;
    EXPECT_EQ(why.find("--camera"), std::string::npos) << why;
    // The flag must be set exactly when the reason speaks of the wrong camera, and stay unset for
    // the other refusals.
    EXPECT_EQ(outcome.otherCamera, why.find("pas de la caméra") != std::string::npos) << why;
    // Unlike the failures above, which report the name they could not write, these refusals leave
    // the outcome without one.
    EXPECT_FALSE(outcome.resultName);
    EXPECT_FALSE(outcome.resultFolderChanged);
    EXPECT_EQ(lifFolder(), "100M CAM.lif");
    EXPECT_EQ(lif("100M CAM"), "earlier result");
}

// The text must hold at least count line ends, because the position found is used without a check.
// Each pass moves end past one CRLF, so a count of 0 gives an empty text.
std::string firstLines(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        end = text.find("\r\n", end) + 2;
    }
    return text.substr(0, end);
}

std::string fixture(const char* name) {
    return test::readBytes(kData / name);
}

std::string randomBytes() {
    std::mt19937 random(20261213);
    std::string bytes(3000, '\0');
    for (auto& c : bytes) {
        // The remainder runs from 0 to 254, so the bytes run from 1 to 255.
        c = static_cast<char>(random() % 255 + 1); // NUL is refused before any line is read
    }
    return bytes;
}

const std::string kRace = starFile("100m CAM", {kHugo});

INSTANTIATE_TEST_SUITE_P(
    ConversionRun, ConversionRefusals,
    ::testing::Values(
        Refusal{"empty_file", "", 1, "avant le titre"},
        Refusal{"cut_before_the_title", firstLines(kRace, 9), 1, "avant le titre"},
        Refusal{"cut_in_the_title_line", firstLines(kRace, 9) + "100m C", 1, "« Rang »"},
        Refusal{"cut_before_the_headings", firstLines(kRace, 14), 1, "« Rang »"},
        Refusal{"an_event_file", test::readBytes(fs::path(SIBRATARVEL_SAMPLES) / "meeting.evt"), 1,
                "« Rang »"},
        Refusal{"blank_title", starFile("    ", {kHugo}), 1, "titre de la course est vide"},
        Refusal{"star_listing_read_as_trelmora", fixture("worked-star.cl"), 0,
                "celles de la caméra Star, pas de la caméra Trelmora choisie"},
        Refusal{"star_listing_read_with_the_grey_style", fixture("worked-star.cl"), 2,
                "celles de la caméra Star, pas de la caméra Trelmora choisie"},
        Refusal{"trelmora_listing_read_as_star", fixture("worked-trelmora.cl"), 1,
                "celles de la caméra Trelmora, pas de la caméra Star choisie"},
        Refusal{"random_bytes", randomBytes(), 1, "« Rang »"},
        // A NUL byte would reach TARVEL's file inside a name.
        Refusal{"nul_byte_in_a_name",
                starFile("100m CAM", {ResultFields{"1", "4", "305", std::string("BER\0NARD", 8),
                                                   "Hugo", "AC EXEMPLE", "11.84"}}),
                1, "octets nuls"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(ConversionRun, ARaceWithoutFinishersStillGivesItsHeaderOnlyFile) {
    backup(kBackup);
    // The listing has its rank line but no results. The rank line is what sets it apart from a
    // file that was cut short, which is refused.
    const auto outcome = convertText(starFile("100m CAM", {}));
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(lif("100M CAM"), "12,S,2,100m CAM,+1.3,,,,,,14:32:05.120,\r\n");
}

TEST_F(ConversionRun, AFooterAcrossTheColumnsIsNoSignOfTheOtherCamera) {
    backup(kBackup);
    // Text from column 20 on: no rank, lane or bib, so it yields no result.
    const std::string footer = std::string(19, ' ') + std::string(70, '=') + " page 1";
    // Style 0 reads this Star listing without a refusal, since no line gives a result whose
    // columns could point to the other camera.
    for (int style : {0, 1}) {
        const auto outcome = convertText(starFile("100m CAM", {}) + footer + "\r\n", style);
        EXPECT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    }
}

// Written all the same, with a word for the operator.
struct NameWarning {
    const char* what;
    std::string backup; // "" for no backup file
    std::vector<ResultFields> results;
    std::vector<std::string> warnings; // a part of each, in order
    // The results no backup line named, by bib and lane, for the window to mark.
    std::vector<std::pair<std::string, std::string>> unmatched = {};
};

void PrintTo(const NameWarning& w, std::ostream* os) {
    *os << w.what;
}

class ConversionWarnings : public ConversionRun,
                           public ::testing::WithParamInterface<NameWarning> {};

TEST_P(ConversionWarnings, TheResultIsWrittenAndTheWarningSaysWhatIsMissing) {
    const auto& w = GetParam();
    if (!w.backup.empty()) {
        backup(w.backup);
    }
    const auto outcome = convertText(starFile("100m CAM", w.results));
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    ASSERT_EQ(outcome.warnings.size(), w.warnings.size());
    for (std::size_t i = 0; i < w.warnings.size(); ++i) {
        const auto text = outcome.warnings[i].render(hostPathName);
        EXPECT_NE(text.find(w.warnings[i]), std::string::npos) << text;
    }
    // The pairs hold the bib first and then the lane, the reverse of their order in a backup line.
    EXPECT_EQ(outcome.unmatched, w.unmatched);
}

const ResultFields kStranger{"2", "6", "999", "INCONNU", "Ali", "CLUB", "12.00"};
// Bib 0 is looked up as "5,,,", but the backup's line for lane 5 carries bib 17, so nothing
// matches and the warning names the lane.
const ResultFields kLaneOnly{"3", "5", "0", "SANS", "Dossard", "CLUB", "12.10"};
// An empty bib is looked up by lane 7, which the backup does not have.
const ResultFields kNoBib{"4", "7", "", "RELAIS", "Invite", "CLUB", "12.20"};

// Without a backup file the one warning says so and lists no bibs, yet unmatched still holds the
// result. With a backup file, the results left without a line share a warning: bib 999 and lane 5
// appear in the same text. A row that leaves out its last value expects an empty list.
INSTANTIATE_TEST_SUITE_P(ConversionRun, ConversionWarnings,
                         ::testing::Values(NameWarning{"every_athlete_found", kBackup, {kHugo}, {}},
                                           NameWarning{"no_backup_file",
                                                       "",
                                                       {kHugo},
                                                       {"pas de fichier de sauvegarde"},
                                                       {{"305", "4"}}},
                                           NameWarning{"a_bib_not_in_the_backup_file",
                                                       kBackup,
                                                       {kHugo, kStranger},
                                                       {"noms de la caméra gardés : dossard 999"},
                                                       {{"999", "6"}}},
                                           NameWarning{"bib_zero_looked_up_by_lane",
                                                       kBackup,
                                                       {kStranger, kLaneOnly},
                                                       {"dossard 999, couloir 5"},
                                                       {{"999", "6"}, {"0", "5"}}},
                                           NameWarning{"no_bib_and_no_line_for_its_lane",
                                                       kBackup,
                                                       {kHugo, kNoBib},
                                                       {"couloir 7 sans dossard"},
                                                       {{"", "7"}}}),
                         [](const auto& row) { return std::string(row.param.what); });

// No file system holds a name of more than 255 bytes: a refusal, never tried again.
TEST_F(ConversionRun, AResultNameLongerThanAFileNameCanBeIsRefusedForGood) {
    backup(kBackup);
    // 5 + 247 characters and ".lif" make 256, one more than the limit. Another attempt would meet
    // the same name, so the outcome must not be retryable.
    const auto tooLong = convertText(starFile("100m " + std::string(247, 'A'), {kHugo}));
    EXPECT_FALSE(tooLong.resultWritten);
    EXPECT_FALSE(tooLong.retryable);
    const auto why = tooLong.failure.render(hostPathName);
    EXPECT_NE(why.find("plus long qu'un nom de fichier ne peut l'être"), std::string::npos) << why;
    EXPECT_EQ(lifFolder(), "");
    // 251 characters and ".lif" still make a name.
    const auto longest = convertText(starFile("100m " + std::string(246, 'A'), {kHugo}));
    EXPECT_TRUE(longest.resultWritten) << longest.failure.render(hostPathName);
}

// Windows stores a name without its trailing spaces and dots and finds it
// again the same way; so does the program on every system.
TEST_F(ConversionRun, ARaceIdentifierEndingInASpaceFindsItsBackupFile) {
    // The backup file is named without the space that the camera file's base name ends in, and the
    // two must still be matched.
    backup("13,S,1,60m TC/MIM,\r\n4,305,Hugo,BERNARD,AC EXEMPLE\r\n", "13S1TC");
    const auto outcome = convertText(starFile("60m TC/MIM", {kHugo}), 1, "13S1TC .cl");
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    // This is the real check of the match. Reading the race from the name would give 13, S, 1 as
    // well, but with a warning.
    EXPECT_TRUE(outcome.warnings.empty());
    EXPECT_EQ(lif("60M TCMIM"), "13,S,1,60m TC/MIM,+1.3,,,,,,14:32:05.120,\r\n"
                                "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\n");
}

// A result file of another race under the same name is replaced, as TARVEL
// expects, but never in silence.
TEST_F(ConversionRun, ReplacingAnotherRacesResultFileIsWarnedAbout) {
    backup(kBackup);
    ASSERT_TRUE(convertText(starFile("100m CAM", {kHugo})).resultWritten);
    // The same race again, with another wind: no warning.
    const auto sameRace = convertText(
        test::cameraListing(CameraStyle::Star, "100m CAM", {kHugo}, {.wind = "+0.2 m/s"}));
    ASSERT_TRUE(sameRace.resultWritten);
    // Event, round, heat and title agree, so a different wind does not make it another race.
    EXPECT_TRUE(sameRace.warnings.empty());
    // Another race whose title gives the same name.
    const auto other = convertText(starFile("100m CAM", {}), 1, "13F1CAM.cl");
    ASSERT_TRUE(other.resultWritten);
    std::string warning;
    // 13F1CAM has no backup file, which brings a warning of its own. Joining the texts lets the
    // search succeed whatever their number and order.
    for (const auto& each : other.warnings) {
        warning += each.render(hostPathName) + "\n";
    }
    EXPECT_NE(warning.find("tenait une autre course (12, S, 2, « 100m CAM »)"), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("remplacé par celle-ci (13, F, 1, « 100m CAM »)"), std::string::npos)
        << warning;
    EXPECT_EQ(lif("100M CAM"), "13,F,1,100m CAM,+1.3,,,,,,14:32:05.120,\r\n");
}

#ifndef _WIN32
// A backslash in a file name, pipes, devices and inode numbers are POSIX only.
TEST_F(ConversionRun, ARaceBackupFileNameThatIsNoFileNameIsWarnedAboutByName) {
    // On POSIX a backslash is an ordinary character, so this camera file can exist. The backup
    // name made from it is refused by the naming rule, yet the conversion goes on with the
    // camera's names.
    const auto outcome = convertText(starFile("100m CAM", {kHugo}), 1, "a\\b.cl");
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_NE(outcome.warnings[0].render(hostPathName).find("« Tempa\\b »"), std::string::npos);
}

// What is no ordinary file of a sensible size is not read at all: a pipe
// would block the automatic mode for good, a device would never end.
TEST_F(ConversionRun, NoPipeDeviceOrHugeFileIsRead) {
    // Nobody writes to this pipe, so opening it for reading could wait without end. The kind of
    // file has to be checked first.
    ASSERT_EQ(mkfifo((dir / "cl" / "pipe.cl").c_str(), 0600), 0);
    dir.write("cl/huge.cl", "SIBRA\r\n");
    // One mebibyte above the limit. The file begins with a normal line, so the size must be the
    // reason for the refusal.
    fs::resize_file(dir / "cl" / "huge.cl", 17u * 1024 * 1024);
    const struct {
        fs::path file;
        const char* said;
    } cases[] = {{dir / "cl" / "pipe.cl", "n'est pas un fichier ordinaire"},
                 {"/dev/zero", "n'est pas un fichier ordinaire"},
                 {dir / "cl" / "huge.cl", "dépasse 16 Mo"}};
    for (const auto& c : cases) {
        ConversionRequest request{c.file, c.file.filename().string(), dir / "lif",
                                  CameraStyle::Star, dir / "tmp"};
        // Shows that the refusal comes before the contents are used, not after some lines have
        // gone through.
        bool anyLineRead = false;
        request.lineLog = [&anyLineRead](std::string_view) { anyLineRead = true; };
        const auto outcome = runConversion(request);
        EXPECT_FALSE(outcome.resultWritten) << c.file;
        EXPECT_FALSE(anyLineRead) << c.file;
        const auto why = outcome.failure.render(hostPathName);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
    EXPECT_EQ(lifFolder(), "");
}

TEST_F(ConversionRun, AResultFileHoldingTheSameBytesIsLeftUntouched) {
    backup(kBackup);
    ASSERT_TRUE(convertText(starFile("100m CAM", {kHugo})).resultWritten);
    struct stat before {};
    ASSERT_EQ(stat((dir / "lif" / "100M CAM.lif").c_str(), &before), 0);
    const auto again = convertText(starFile("100m CAM", {kHugo}));
    EXPECT_TRUE(again.resultWritten);
    // resultWritten is true here as well: it says that the result is in place, and this flag tells
    // that the file already held the same bytes.
    EXPECT_TRUE(again.resultUnchanged);
    struct stat after {};
    ASSERT_EQ(stat((dir / "lif" / "100M CAM.lif").c_str(), &after), 0);
    // A new file put in place under the same name would have another inode number, so equal
    // numbers show that the first file was kept.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // A changed result is written.
    const auto changed = convertText(starFile("100m CAM", {kHugo, kStranger}));
    EXPECT_TRUE(changed.resultWritten);
    EXPECT_FALSE(changed.resultUnchanged);
    EXPECT_NE(lif("100M CAM").find("999"), std::string::npos);
}
#endif

} // namespace
} // namespace sibratarvel
