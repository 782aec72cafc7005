/*
 * Feeds event lines through parseEventHeader and nameRace and checks the identifier, distance and
 * title that come out. One RaceNamingState lasts for a whole table, and a race without its own
 * distance or category code takes that of an earlier line. The order of the rows is therefore part
 * of each test: moving or dropping one can change what a later row must expect.
 */
#include "startlist/race_naming.h"
#include "text/fields.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sibratarvel {
namespace {

struct NamedRace {
    std::string line;
    std::string identifier;
    std::string distance;
    std::string name;
};

// Each table is one export run: the lines are named in order and share state.
void expectRun(const std::vector<NamedRace>& run) {
    // Fresh for each run, so the first line has nothing to inherit.
    RaceNamingState state;
    for (const auto& expected : run) {
        const RaceValues race = nameRace(parseEventHeader(expected.line), state);
        EXPECT_EQ(race.identifier, expected.identifier) << expected.line;
        EXPECT_EQ(race.distance, expected.distance) << expected.line;
        EXPECT_EQ(race.name, expected.name) << expected.line;
    }
}

TEST(RaceNaming, WorkedExampleRun) {
    // The identifier joins event number, round letters, heat and category code: 12, S, 2 and CAM.
    // 4X1 500m multiplies to 6000; Longueur has no distance and takes the 60 of the line above.
    expectRun({
        {"12,1,2,100m CAM", "12S2CAM", "100", "100m CAM"},
        {"13,4,1,4X100m JUF", "13F1JUF", "400", "4X100m JUF"},
        {"14,2,1,50m Haies BEF", "1421BEF", "100", "50m Haies BEF"},
        {"15,1,2,1 500m MIF finale directe", "15S2MIF", "1500", "1 500m MIF finale 2"},
        {"16,3,1,300m/V1M", "16SF1V1M", "300", "300m/V1M"},
        {"17,1,1,60m TC/MIM", "17S1TC/", "60", "60m TC/MIM"},
        {"18,1,1,Longueur CAM", "18S1CAM", "60", "Longueur CAM"},
        {"24,1,1,4X1 500m SEM", "24S1SEM", "6000", "4X1 500m SEM"},
    });
}

// The round must match exactly: a 1 with a space before it is not turned into S and stays in the
// identifier.
TEST(RaceNaming, RoundFieldsOutsideTheTablePassUnchanged) {
    expectRun({
        {"1,2,1,100m CAM", "121CAM", "100", "100m CAM"},
        {"1,5,1,100m CAM", "151CAM", "100", "100m CAM"},
        {"1, 1,1,100m CAM", "1 11CAM", "100", "100m CAM"},
        {"1,3,1,100m CAM", "1SF1CAM", "100", "100m CAM"},
    });
}

// The distance is the text before the first lower-case m. Lower-case x and a leading word prevent
// the relay multiplication, and a no-break space is kept. In "mile" the m comes first, so the
// distance is empty instead of the inherited 4000.
TEST(RaceNaming, DistanceRules) {
    expectRun({
        {"1,1,1,100M CAM", "1S1CAM", "", "100M CAM"}, // no lower-case m at the start of a run
        {"2,1,1,4x100m CAM", "2S1CAM", "4x100", "4x100m CAM"},
        {"3,1,1,Relais 4X100m CAM", "3S1CAM", "Relais4X100", "Relais 4X100m CAM"},
        {"4,1,1,1\xA0"
         "500m CAM",
         "4S1CAM",
         "1\xA0"
         "500",
         "1\xA0"
         "500m CAM"},
        {"5,1,1,80m Haies CAM", "5S1CAM", "100", "80m Haies CAM"},
        {"6,1,1,100M CAM", "6S1CAM", "100", "100M CAM"}, // inherits, table changes nothing
        {"7,1,1,4X1000m CAM", "7S1CAM", "4000", "4X1000m CAM"},
        {"8,1,1,mile CAM", "8S1CAM", "", "mile CAM"},
    });
}

TEST(RaceNaming, CategoryRules) {
    expectRun({
        {"1,1,1,Hauteur", "1S1", "", "Hauteur"}, // nothing found at the first line: empty
        {"2,1,1, 100m CAM", "2S1AM", "100", " 100m CAM"},
        {"3,1,1,100m/CA", "3S1CA", "100", "100m/CA"},
        {"4,1,1,Perche", "4S1CA", "100", "Perche"}, // keeps the previous code
        {"5,1,1,100m CAM MIF", "5S1MIF", "100", "100m CAM MIF"},
        {"6,1,1,100m EAF CAM", "6S1EAF", "100", "100m EAF CAM"},
    });
}

// In the last row MIF stands at position 8 and directe at 12 of the untrimmed title. On the
// trimmed one, three characters from 8 give "F d", and the first 11 plus heat 2 give "800m MIF
// di2".
TEST(RaceNaming, DirecteRule) {
    expectRun({
        {"1,1,3,100m CAM Directe", "1S3CAM", "100", "100m CAM Directe"},
        {"2,1,3,directe", "2S3CAM", "100", "3"},
        // Positions come from the name as read, characters from the trimmed name.
        {"3,1,2,  800m MIF directe  ", "3S2F d", "800", "800m MIF di2"},
    });
}

} // namespace
} // namespace sibratarvel
