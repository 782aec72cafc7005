/*
 * Runs the whole way from a meeting file to result files: runExport writes the start lists and the
 * backup files, a camera listing with invented names is made for a race, and runConversion turns
 * it into a .lif file. The tests then check that the invented names gave way to the exported ones.
 * A result with a bib is matched by the bib, one without by its lane within the race, and one
 * without a match keeps what the camera printed and is reported in warnings and unmatched. The
 * export has to come first and share its tmp folder with the conversion, which takes the names
 * from there.
 */
#include "results/conversion_run.h"
#include "startlist/export_run.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"
#include "text/fields.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

// A relay race of four teams without bibs, then a race where one athlete has
// no bib among others who have: exported as TARVEL hands them over, timed by
// the camera, converted back.
class RelayRoundTrip : public ::testing::TestWithParam<CameraStyle> {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an export into fresh
    // folders. The folders are made before the export runs. EXPECT is used because the ASSERT
    // macros return from the function and cannot stand in a constructor.
    RelayRoundTrip() {
        for (const char* folder : {"csv", "tmp", "cl", "lif"}) {
            fs::create_directory(dir / folder);
        }
        const auto exported =
            runExport({fs::path(SIBRATARVEL_TEST_DATA) / "results" / "relay-and-no-bib.evt",
                       GetParam(), dir / "tmp", dir / "csv"});
        EXPECT_TRUE(exported.succeeded());
    }

    // The camera prints its own names for the teams; the result file must
    // carry TARVEL's.
    ConversionOutcome convert(const std::string& race, const std::string& title,
                              const std::vector<ResultFields>& results) {
        const std::string name = race + ".cl";
        dir.write("cl/" + name, test::cameraListing(GetParam(), title, results));
        // The file name carries the race identifier, which picks the backup file: 12S2CAM.cl goes
        // with Temp12S2CAM. A race name that the export did not produce would therefore find no
        // names. The last folder must be the tmp folder the export filled.
        return runConversion({dir / "cl" / name, name, dir / "lif", GetParam(), dir / "tmp"});
    }
    // The result records after the header, whose wind and start each camera
    // prints its own way: the header must name the race.
    std::string results(const ConversionOutcome& outcome, const std::string& race) const {
        const auto lif = test::readBytes(outcome.resultFile);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(lif.rfind(race, 0), 0u) << lif;
        // Cuts after the first line end. Were there none, npos + 1 wraps to 0 and the whole text
        // is returned, which then fails the caller's comparison.
        return lif.substr(lif.find('\n') + 1);
    }

    test::TempDir dir;
};

TEST_P(RelayRoundTrip, EveryTeamKeepsItsOwnNameAndClub) {
    // The lanes 3, 1, 4, 2 differ from the places 1 to 4, so names assigned by order of arrival
    // would come out wrong. Place 1 in lane 3 turns from "EQUIPE", "C" into "US CRETEIL" with an
    // empty first name: an empty exported field also replaces the camera's text.
    const auto outcome = convert("21S1JUF", "4X100m JUF Serie 1",
                                 {{"1", "3", "", "EQUIPE", "C", "", "41.20"},
                                  {"2", "1", "", "EQUIPE", "A", "", "41.90"},
                                  {"3", "4", "", "EQUIPE", "D", "", "42.05"},
                                  {"4", "2", "", "EQUIPE", "B", "", "43.00"}});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(results(outcome, "21,S,1,4X100m JUF Serie 1,"),
              "1,,3,US CRETEIL,,US CRETEIL A,41.20,\r\n"
              "2,,1,AC EXEMPLE,,AC EXEMPLE 1,41.90,\r\n"
              "3,,4,AC LYON,,AC LYON,42.05,\r\n"
              "4,,2,STADE ESSAI,,STADE ESSAI,43.00,\r\n");
    EXPECT_TRUE(outcome.warnings.empty());
    EXPECT_TRUE(outcome.unmatched.empty());
}

TEST_P(RelayRoundTrip, ATeamWhoseLaneHasNoLineKeepsTheCameraNamesWithAWarning) {
    // Lane 3 has a line in the race and lane 5 has none. The club "CLUB INVITE" is given here to
    // show that the camera's club survives along with its names.
    const auto outcome = convert("21S1JUF", "4X100m JUF Serie 1",
                                 {{"1", "3", "", "EQUIPE", "C", "", "41.20"},
                                  {"2", "5", "", "INVITES", "E", "CLUB INVITE", "41.90"}});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(results(outcome, "21,S,1,4X100m JUF Serie 1,"),
              "1,,3,US CRETEIL,,US CRETEIL A,41.20,\r\n"
              "2,,5,INVITES,E,CLUB INVITE,41.90,\r\n");
    ASSERT_EQ(outcome.warnings.size(), 1u);
    const auto warning = outcome.warnings[0].render(hostPathName);
    EXPECT_NE(warning.find("noms de la caméra gardés : couloir 5 sans dossard"), std::string::npos)
        << warning;
    // Each pair is bib, then lane; the bib is empty because the camera printed none.
    EXPECT_EQ(outcome.unmatched, (std::vector<std::pair<std::string, std::string>>{{"", "5"}}));
}

TEST_P(RelayRoundTrip, AnAthleteWithoutABibAmongOthersIsFoundByLane) {
    // Bibs 17 and 305 lead to their athletes; the second result has an empty bib and is found
    // through lane 5. The bib column of its record stays empty, as the lookup fills in names and
    // club but no bib.
    const auto outcome = convert("12S2CAM", "100m CAM Serie 2",
                                 {{"1", "6", "17", "CAM", "Roux", "", "11.50"},
                                  {"2", "5", "", "CAM", "Petit", "", "11.60"},
                                  {"3", "4", "305", "CAM", "Bernard", "", "11.70"}});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(results(outcome, "12,S,2,100m CAM Serie 2,"),
              "1,17,6,ROUX,Lea,US CRETEIL,11.50,\r\n"
              "2,,5,PETIT,Noe,STADE ESSAI,11.60,\r\n"
              "3,305,4,BERNARD,Hugo,AC EXEMPLE,11.70,\r\n");
    EXPECT_TRUE(outcome.warnings.empty());
}

TEST_P(RelayRoundTrip, ALaneOfAnEarlierRaceOnlyKeepsTheCameraNames) {
    // Lane 3 holds a team in the relay run before this race, not in this one.
    const auto outcome = convert("12S2CAM", "100m CAM Serie 2",
                                 {{"1", "6", "17", "CAM", "Roux", "", "11.50"},
                                  {"2", "3", "", "CAM", "Invite", "CLUB", "11.60"}});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    EXPECT_EQ(results(outcome, "12,S,2,100m CAM Serie 2,"), "1,17,6,ROUX,Lea,US CRETEIL,11.50,\r\n"
                                                            "2,,3,CAM,Invite,CLUB,11.60,\r\n");
    EXPECT_EQ(outcome.unmatched, (std::vector<std::pair<std::string, std::string>>{{"", "3"}}));
}

// Both listing formats go through the same expectations, so the result records may not depend on
// the camera.
INSTANTIATE_TEST_SUITE_P(BothCameras, RelayRoundTrip,
                         ::testing::Values(CameraStyle::Star, CameraStyle::Trelmora),
                         [](const auto& row) {
                             return std::string(row.param == CameraStyle::Star ? "Star"
                                                                               : "Trelmora");
                         });

// Two 4x800 m races whose teams share lanes 5 and 6, then a 4x200 m race of
// teams and athletes mixed: a result without a bib is matched among its own
// race's lines only, a bib across the meeting.
struct BiblessCase {
    const char* what;
    // The race identifier, used as the name of the camera file.
    std::string race;
    std::string title;
    std::vector<ResultFields> results;
    std::string expected; // the result records after the header
    // Lanes expected in the outcome's unmatched list, in its order; empty means that no warning
    // may appear either.
    std::vector<std::string> unmatchedLanes;
};

void PrintTo(const BiblessCase& c, std::ostream* os) {
    *os << c.what;
}

// The same lane gives different teams by race: lane 5 is Monroe in 2F1MIM and Grosse Ile in
// 1F1CAM, and lane 3 is Milan in 1F1CAM but unknown in 2F1MIM, where the camera's names stay. In
// the mixed race, bibs 412 and 77 are looked up by bib, lanes 2 and 4 by lane, and lane 6 has no
// line, so it alone is expected as unmatched.
const std::vector<BiblessCase> kBiblessCases{
    {"the_team_of_its_own_race",
     "2F1MIM",
     "4X800m MIM Finale",
     {{"1", "7", "", "CAMERA", "G", "", "8:01.20"}, {"2", "8", "", "CAMERA", "H", "", "8:02.00"}},
     "1,,7,Milan,,MILA  B,8:01.20,\r\n2,,8,Jefferson,,JEFF  B,8:02.00,\r\n",
     {}},
    {"a_lane_only_in_an_earlier_race",
     "2F1MIM",
     "4X800m MIM Finale",
     {{"1", "3", "", "CAMERA", "C", "CAMERA CLUB", "8:09.90"},
      {"2", "7", "", "CAMERA", "G", "", "8:10.00"}},
     "1,,3,CAMERA,C,CAMERA CLUB,8:09.90,\r\n2,,7,Milan,,MILA  B,8:10.00,\r\n",
     {"3"}},
    {"the_same_lane_in_two_races",
     "2F1MIM",
     "4X800m MIM Finale",
     {{"1", "5", "", "CAMERA", "E", "", "8:05.00"}, {"2", "6", "", "CAMERA", "F", "", "8:06.00"}},
     "1,,5,Monroe,,MONR  B,8:05.00,\r\n2,,6,Airport,,AIRP  B,8:06.00,\r\n",
     {}},
    {"the_earlier_race_itself",
     "1F1CAM",
     "4X800m CAM Finale",
     {{"1", "5", "", "CAMERA", "E", "", "8:00.00"}, {"2", "3", "", "CAMERA", "C", "", "8:01.00"}},
     "1,,5,Grosse Ile,,GRIL  A,8:00.00,\r\n2,,3,Milan,,MILA  A,8:01.00,\r\n",
     {}},
    {"teams_and_athletes_mixed",
     "3S1CAF",
     "4X200m CAF Serie 1",
     {{"1", "3", "412", "CAMERA", "X", "", "1:45.10"},
      {"2", "2", "", "CAMERA", "B", "", "1:46.00"},
      {"3", "6", "", "CAMERA", "F", "CAMERA CLUB", "1:47.00"},
      {"4", "5", "77", "CAMERA", "Y", "", "1:48.00"},
      {"5", "4", "", "CAMERA", "D", "", "1:49.00"}},
     "1,412,3,SMITH,Anna,MILA,1:45.10,\r\n2,,2,Carleton,,CARL  A,1:46.00,\r\n"
     "3,,6,CAMERA,F,CAMERA CLUB,1:47.00,\r\n4,77,5,ROUX,Lea,RICO,1:48.00,\r\n"
     "5,,4,Dundee,,DUND  A,1:49.00,\r\n",
     {"6"}},
};

class BiblessLookup : public ::testing::TestWithParam<std::tuple<CameraStyle, BiblessCase>> {};

// Each row exports the whole meeting again into its own folder and converts a single race, so the
// other races are present in the export but never converted. Stopping at a failed export or a
// missing result keeps the later checks from reading a file that is not there.
TEST_P(BiblessLookup, NamesOnlyTheRaceOwnTeams) {
    const auto& [camera, c] = GetParam();
    test::TempDir dir;
    for (const char* folder : {"csv", "tmp", "cl", "lif"}) {
        fs::create_directory(dir / folder);
    }
    ASSERT_TRUE(runExport({fs::path(SIBRATARVEL_TEST_DATA) / "results" / "relay-races.evt", camera,
                           dir / "tmp", dir / "csv"})
                    .succeeded());
    const std::string name = c.race + ".cl";
    dir.write("cl/" + name, test::cameraListing(camera, c.title, c.results));
    const auto outcome = runConversion({dir / "cl" / name, name, dir / "lif", camera, dir / "tmp"});
    ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
    const auto lif = test::readBytes(outcome.resultFile);
    EXPECT_EQ(lif.substr(lif.find('\n') + 1), c.expected);
    std::vector<std::string> unmatchedLanes;
    for (const auto& [bib, lane] : outcome.unmatched) {
        // Only results without a bib may be left over; a bib in this list would mean that the
        // lookup by bib failed.
        EXPECT_EQ(bib, "");
        unmatchedLanes.push_back(lane);
    }
    EXPECT_EQ(unmatchedLanes, c.unmatchedLanes);
    if (c.unmatchedLanes.empty()) {
        EXPECT_TRUE(outcome.warnings.empty());
    } else {
        // The count is asserted before warnings[0] is read, since indexing an empty vector is
        // undefined. One warning is expected, and it has to name the lane and say that the search
        // was limited to the race.
        ASSERT_EQ(outcome.warnings.size(), 1u);
        const auto warning = outcome.warnings[0].render(hostPathName);
        EXPECT_NE(warning.find("noms de la caméra gardés : couloir " + c.unmatchedLanes[0] +
                               " sans dossard dans la course"),
                  std::string::npos)
            << warning;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothCameras, BiblessLookup,
    ::testing::Combine(::testing::Values(CameraStyle::Star, CameraStyle::Trelmora),
                       ::testing::ValuesIn(kBiblessCases)),
    [](const auto& row) {
        // The camera goes in front because each case runs once per camera and test names must be
        // unique, for example Star_the_same_lane_in_two_races.
        return std::string(std::get<0>(row.param) == CameraStyle::Star ? "Star_" : "Trelmora_") +
               std::get<1>(row.param).what;
    });

// The relays of a real meeting of another program: every team of each relay
// race finds its own line, and a lane the race does not use keeps the camera's
// names.
class RealRelays : public ::testing::TestWithParam<CameraStyle> {};

// Takes its expectations from the exported start list instead of a table: the list is read back
// into races and teams, a camera listing is made from each race, and the converted records must
// carry the names the list gave.
TEST_P(RealRelays, ExportedThenConvertedBack) {
    const CameraStyle camera = GetParam();
    test::TempDir dir;
    for (const char* folder : {"csv", "tmp", "cl", "lif"}) {
        fs::create_directory(dir / folder);
    }
    const auto exported =
        runExport({fs::path(SIBRATARVEL_TEST_DATA) / "realworld" / "us-highschool-meet.evt", camera,
                   dir / "tmp", dir / "csv"});
    ASSERT_TRUE(exported.succeeded());
    // Each race of Startlist.csv with its teams: lane and the two name fields.
    struct Team {
        std::string lane, surname, firstName, club;
    };
    struct Race {
        std::string identifier, name;
        std::vector<Team> teams;
    };
    // Filled with each race of the start list at first; the ones without teams are removed below.
    std::vector<Race> relays;
    for (const auto& line : exported.startListLines) {
        const auto fields = splitFields(line, ';');
        // A line with a first field opens a race, and lines starting with ";" belong to the race
        // above them. relays.back() therefore needs a race line to have come first.
        if (!line.starts_with(";")) {
            relays.push_back({std::string(fields[0]), std::string(fields[9]), {}});
        } else if (fields[4].empty()) {
            // The two name fields change places with the camera: the surname is field 5 for Star
            // and field 6 for the other one. Reading them in one fixed order would swap the names
            // in the expected records.
            const bool star = camera == CameraStyle::Star;
            relays.back().teams.push_back(
                {std::string(fields[3]), std::string(fields[star ? 5 : 6]),
                 std::string(fields[star ? 6 : 5]), std::string(fields[7])});
        }
    }
    // An entry counted as a team only if its field 4 was empty, so races whose entries all fill
    // that field have no teams and go.
    std::erase_if(relays, [](const Race& r) { return r.teams.empty(); });
    // Guards the loop below: if the reading of the list broke and left no race, the loop would
    // pass without checking anything.
    ASSERT_EQ(relays.size(), 8u);
    for (const auto& race : relays) {
        std::vector<ResultFields> results;
        std::string expected;
        for (const auto& team : race.teams) {
            // Taken before the push, so the first team gets 1, the second 2, and so on.
            const std::string rank = std::to_string(results.size() + 1);
            results.push_back({rank, team.lane, "", "CAMERA", "T", "", "3:30.00"});
            expected += rank + ",," + team.lane + "," + team.surname + "," + team.firstName + "," +
                        team.club + ",3:30.00,\r\n";
        }
        // An extra result in lane 9, which the race is expected not to use. It must keep the
        // camera's names and club, while the teams above, listed as "CAMERA", "T", must not.
        results.push_back({"9", "9", "", "CAMERA", "N", "CLUB", "4:00.00"});
        expected += "9,,9,CAMERA,N,CLUB,4:00.00,\r\n";
        const std::string name = race.identifier + ".cl";
        dir.write("cl/" + name, test::cameraListing(camera, race.name, results));
        const auto outcome =
            runConversion({dir / "cl" / name, name, dir / "lif", camera, dir / "tmp"});
        ASSERT_TRUE(outcome.resultWritten) << outcome.failure.render(hostPathName);
        const auto lif = test::readBytes(outcome.resultFile);
        EXPECT_EQ(lif.substr(lif.find('\n') + 1), expected) << race.name;
        // Lane 9 as the only entry shows that each team of the race found its line; a team that
        // was missed would add its own lane here.
        EXPECT_EQ(outcome.unmatched, (std::vector<std::pair<std::string, std::string>>{{"", "9"}}))
            << race.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothCameras, RealRelays,
                         ::testing::Values(CameraStyle::Star, CameraStyle::Trelmora),
                         [](const auto& row) {
                             return std::string(row.param == CameraStyle::Star ? "Star"
                                                                               : "Trelmora");
                         });

} // namespace
} // namespace sibratarvel
