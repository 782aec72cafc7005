/*
 * Compares two start lists race by race and checks both the sorted-out result and the French
 * sentence made from it. compareStartlists groups each list's lines by race and fills added,
 * changed and removed; describeChanges then turns these into text. The cases are whole start lists
 * given as lines, most of them variations on one sample day, so an edit to that day touches many
 * expectations.
 */
#include "startlist/startlist_changes.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

using Lines = std::vector<std::string>;

// A race line starts with its identifier; an athlete line starts with an empty field and belongs
// to the race line above it. The two empty lines at the top make no race.
const Lines kDay = {"",
                    "",
                    "12S1CAM;;;;;;;;100;100m CAM",
                    ";;;4;305;Hugo;BERNARD;AC EXEMPLE",
                    "12S2CAM;;;;;;;;100;100m CAM",
                    ";;;3;41;Paul;MARTIN;AC EXEMPLE",
                    "13F1JUF;;;;;;;;400;4X100m JUF",
                    ";;;3;8;Lea;ROUX;AC EXEMPLE"};

// One comparison with its expected outcome. The race count is that of the later list: with
// everything withdrawn it is 0, although three races are named as removed.
struct Case {
    const char* what;
    Lines before;
    Lines after;
    std::size_t races;
    Lines added;
    Lines changed;
    Lines removed;
    const char* said;
};

class StartlistChangesTable : public ::testing::TestWithParam<Case> {};

TEST_P(StartlistChangesTable, CountsAndNamesTheRaces) {
    const Case& c = GetParam();
    const auto changes = compareStartlists(c.before, c.after);
    EXPECT_EQ(changes.races, c.races);
    EXPECT_EQ(changes.added, c.added);
    EXPECT_EQ(changes.changed, c.changed);
    EXPECT_EQ(changes.removed, c.removed);
    EXPECT_EQ(describeChanges(changes), c.said);
}

// The last case counts 2 races: 12S1CAM and the group of athletes standing before it. That group
// is the same in both lists, so it appears in the count but in none of the three name lists.
INSTANTIATE_TEST_SUITE_P(
    Races, StartlistChangesTable,
    ::testing::Values(
        Case{
            "same", kDay, kDay, 3, {}, {}, {}, " : 3 courses, aucune ajoutée, modifiée ni retirée"},
        Case{"first start list",
             {},
             kDay,
             3,
             {"12S1CAM", "12S2CAM", "13F1JUF"},
             {},
             {},
             " : 3 courses, 3 ajoutées (ajoutées : 12S1CAM, 12S2CAM, 13F1JUF)"},
        // Lanes swapped in one heat, a heat added, a relay withdrawn.
        Case{"reseeded",
             kDay,
             {"", "", "12S1CAM;;;;;;;;100;100m CAM", ";;;4;305;Hugo;BERNARD;AC EXEMPLE",
              "12S2CAM;;;;;;;;100;100m CAM", ";;;6;41;Paul;MARTIN;AC EXEMPLE",
              "12S3CAM;;;;;;;;100;100m CAM", ";;;2;99;Jean;LEROY;STADE ESSAI"},
             3,
             {"12S3CAM"},
             {"12S2CAM"},
             {"13F1JUF"},
             " : 3 courses, 1 ajoutée, 1 modifiée, 1 retirée (ajoutée : 12S3CAM ; modifiée : "
             "12S2CAM ; retirée : 13F1JUF)"},
        // A late entry changes its race; the race line alone changing does too.
        Case{"late entry and renamed race",
             kDay,
             {"", "", "12S1CAM;;;;;;;;100;100m CAM", ";;;4;305;Hugo;BERNARD;AC EXEMPLE",
              ";;;5;17;Noe;PETIT;STADE ESSAI", "12S2CAM;;;;;;;;100;100 m CAM",
              ";;;3;41;Paul;MARTIN;AC EXEMPLE", "13F1JUF;;;;;;;;400;4X100m JUF",
              ";;;3;8;Lea;ROUX;AC EXEMPLE"},
             3,
             {},
             {"12S1CAM", "12S2CAM"},
             {},
             " : 3 courses, 2 modifiées (modifiées : 12S1CAM, 12S2CAM)"},
        Case{"everything withdrawn",
             kDay,
             {"", ""},
             0,
             {},
             {},
             {"12S1CAM", "12S2CAM", "13F1JUF"},
             " : 0 course, 3 retirées (retirées : 12S1CAM, 12S2CAM, 13F1JUF)"},
        // Athletes before the first race line belong to the race without identifier.
        Case{"athletes before any race",
             {";;;1;7;Ana;DIAZ;AC"},
             {";;;1;7;Ana;DIAZ;AC", "12S1CAM;;;;;;;;100;100m CAM"},
             2,
             {"12S1CAM"},
             {},
             {},
             " : 2 courses, 1 ajoutée (ajoutée : 12S1CAM)"}),
    [](const auto& row) {
        // GoogleTest does not accept spaces in a parameterised test name, so "first start list"
        // becomes first_start_list.
        std::string name = row.param.what;
        for (char& c : name) {
            // The cast matters because std::isalnum is undefined for a negative char, which an
            // accented letter can be.
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

// Past a handful, the races are counted, not named: the line stays one line.
TEST(StartlistChanges, ManyRacesAreCountedOnly) {
    // Seven added races give just the number, whereas the three of the sample day above are still
    // listed by name.
    Lines after = {""};
    for (int heat = 1; heat <= 7; ++heat) {
        after.push_back("12S" + std::to_string(heat) + "CAM;;;;;;;;100;100m CAM");
    }
    EXPECT_EQ(describeChanges(compareStartlists({}, after)), " : 7 courses, 7 ajoutées");
}

TEST(StartlistChanges, RacesOfAStartList) {
    // Identifiers come back in the order of the list, not sorted or grouped by event.
    EXPECT_EQ(startlistRaces(kDay), (Lines{"12S1CAM", "12S2CAM", "13F1JUF"}));
    EXPECT_TRUE(startlistRaces({"", ""}).empty());
}

} // namespace
} // namespace sibratarvel
