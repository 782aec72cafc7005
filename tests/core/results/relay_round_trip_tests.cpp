#include "results/conversion_run.h"
#include "startlist/export_run.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

// A relay race of four teams without bibs, then a race where one athlete has
// no bib among others who have: exported as TARVEL hands them over, timed by
// the camera, converted back.
class RelayRoundTrip : public ::testing::TestWithParam<CameraStyle> {
  protected:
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
        return runConversion({dir / "cl" / name, name, dir / "lif", GetParam(), dir / "tmp"});
    }
    // The result records after the header, whose wind and start each camera
    // prints its own way: the header must name the race.
    std::string results(const ConversionOutcome& outcome, const std::string& race) const {
        const auto lif = test::readBytes(outcome.resultFile);
        EXPECT_EQ(lif.rfind(race, 0), 0u) << lif;
        return lif.substr(lif.find('\n') + 1);
    }

    test::TempDir dir;
};

TEST_P(RelayRoundTrip, EveryTeamKeepsItsOwnNameAndClub) {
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
    EXPECT_EQ(outcome.unmatched, (std::vector<std::pair<std::string, std::string>>{{"", "5"}}));
}

TEST_P(RelayRoundTrip, AnAthleteWithoutABibAmongOthersIsFoundByLane) {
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

INSTANTIATE_TEST_SUITE_P(BothCameras, RelayRoundTrip,
                         ::testing::Values(CameraStyle::Star, CameraStyle::Trelmora),
                         [](const auto& row) {
                             return std::string(row.param == CameraStyle::Star ? "Star"
                                                                               : "Trelmora");
                         });

} // namespace
} // namespace sibratarvel
