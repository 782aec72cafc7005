/*
 * Checks looking up names in a race backup file, a comma-separated text where later lines override
 * earlier ones. lookUp asks for fields 0 and 2 of the lines holding a text, and byEveryLine works
 * out the same answer by a plain walk over the lines, so the two can be compared on hand-written
 * rows and on large random files. A second table covers the lookup limited to one race's own
 * lines. The FileBuffer is handed in and may serve several files in turn, so two more tests check
 * that nothing of a former file shows through.
 */
#include "results/race_backup_file.h"
#include "support/temp_dir.h"
#include "text/columns.h"
#include "text/fields.h"
#include "text/lines.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace sibratarvel {
namespace {

// What one lookup gave. The "-" start value tells a field that was never written from one written
// as empty: the line ",a,,a," gives "" for both, a miss leaves "-" in both.
struct Found {
    bool matched = false;
    std::string first = "-"; // untouched targets keep this
    std::string third = "-";
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << f.matched << " [" << f.first << "] [" << f.third << "]";
}

// The rule written the plain way: every matching non-empty line, from the
// first to the last, overwrites the fields it has.
Found byEveryLine(const std::string& bytes, std::string_view text) {
    Found found;
    for (const auto line : splitLines(bytes)) {
        if (line.empty() || line.find(text) == std::string_view::npos) {
            continue;
        }
        found.matched = true;
        const auto fields = splitFields(line, ',');
        // A line too short for a field leaves the value of an earlier match: "1,a,A" then "2,a"
        // gives first "2" and third "A".
        if (fields.size() > 0) {
            found.first = trimTrailingSpaces(fields[0]);
        }
        if (fields.size() > 2) {
            found.third = trimTrailingSpaces(fields[2]);
        }
    }
    return found;
}

Found lookUp(RaceBackupFile& file, std::string_view text) {
    Found found;
    found.matched = file.takeLastMatch(text, {{0, &found.first}, {2, &found.third}});
    return found;
}

struct LookupCase {
    const char* what;
    std::string bytes;
    std::string text;
    Found expected;
};

// GoogleTest prints the parameter through this function; giving the case name alone keeps rows of
// 140000 bytes out of the test output.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.what;
}

class BackupLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(BackupLookup, LastMatchingLineDecidesEachField) {
    const LookupCase& c = GetParam();
    test::TempDir dir;
    FileBuffer buffer;
    RaceBackupFile file(dir.write("Temp1S1", c.bytes), buffer);
    EXPECT_EQ(lookUp(file, c.text), c.expected);
    EXPECT_EQ(byEveryLine(c.bytes, c.text), c.expected); // the table itself is right
    EXPECT_TRUE(file.found());
}

// Holds no comma, so it cannot match ",a," as a line of its own. It has to stay longer than one
// block of the reader for the rows named after blocks to test what they say.
const std::string kFar(70000, 'x');

// The last argument turns what into the test name, so each must be unique and made of letters,
// digits and underscores. An empty text matches each non-empty line: of "1,a,A", "2" and a blank
// line, the first field comes from "2" and the third from "1,a,A".
INSTANTIATE_TEST_SUITE_P(
    RaceBackupFile, BackupLookup,
    ::testing::Values(
        LookupCase{"later_line_wins", "1,a,A\r\n2,a,B\r\n", ",a,", {true, "2", "B"}},
        LookupCase{
            "short_later_line_keeps_the_earlier_field", "1,a,A\r\n2,a\r\n", ",a", {true, "2", "A"}},
        LookupCase{"text_twice_in_one_line", ",a,,a,\r\n", ",a,", {true, "", ""}},
        LookupCase{"no_line_holds_it", "1,a,A\r\n", ",b,", {false, "-", "-"}},
        LookupCase{"lone_cr_and_lone_lf_end_lines", "1,a,A\r2,a,B\n3,c,C", ",a,", {true, "2", "B"}},
        LookupCase{"no_match_across_a_line_end", "1,a\r\n,A\r\n", "a\r", {false, "-", "-"}},
        LookupCase{"trailing_spaces_removed", "1  ,a,A  \r\n", ",a,", {true, "1", "A"}},
        LookupCase{"empty_text_takes_the_last_non_empty_lines",
                   "1,a,A\r\n2\r\n\r\n",
                   "",
                   {true, "2", "A"}},
        LookupCase{"match_far_before_the_last_block",
                   "7,a,A\r\n" + kFar + "\r\n" + kFar + "\r\n9,b,B\r\n",
                   ",a,",
                   {true, "7", "A"}},
        LookupCase{"field_from_a_line_two_blocks_back",
                   "7,a,A\r\n" + kFar + "\r\n8,a\r\n",
                   ",a",
                   {true, "8", "A"}},
        LookupCase{"one_line_longer_than_a_block",
                   "5,a," + kFar + kFar + "\r\n",
                   ",a,",
                   {true, "5", kFar + kFar}}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(RaceBackupFile, LargeFilesGiveWhatEveryLineGives) {
    // The fixed seed gives the same numbers at each run, so a mismatch can be reproduced.
    std::mt19937 random(20261213);
    const std::string ends[] = {"\r\n", "\r", "\n"};
    test::TempDir dir;
    FileBuffer buffer; // shared by every file, larger and smaller
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        const int lines = static_cast<int>(random() % 30000);
        for (int i = 0; i < lines; ++i) {
            bytes += std::to_string(random() % 50) + "," + std::to_string(random() % 400) + "," +
                     std::string(random() % 5, 'N') + ends[random() % 3];
        }
        const auto path = dir.write("Temp" + std::to_string(round), bytes);
        RaceBackupFile file(path, buffer);
        for (int look = 0; look < 20; ++look) {
            // Second fields run from 0 to 399 and the numbers searched from 0 to 449, so 400 to
            // 449 test the miss. The first field has no comma before it and cannot match.
            const std::string text = "," + std::to_string(random() % 450) + ",";
            ASSERT_EQ(lookUp(file, text), byEveryLine(bytes, text))
                << "round " << round << ", " << text;
        }
    }
}

TEST(RaceBackupFile, ASmallerFileReadAfterALargerOneHoldsOnlyItsOwnLines) {
    test::TempDir dir;
    FileBuffer buffer;
    // Over 100000 bytes go through the shared buffer before the second file of 7 bytes, whose
    // lookup must not find ",late," in leftovers of the larger one.
    RaceBackupFile large(dir.write("TempA", std::string(100000, 'x') + "\r\n9,late,Z\r\n"), buffer);
    EXPECT_TRUE(lookUp(large, ",late,").matched);
    RaceBackupFile small(dir.write("TempB", "1,a,A\r\n"), buffer);
    EXPECT_EQ(lookUp(small, ",late,"), Found{});
    EXPECT_EQ(lookUp(small, ",a,"), (Found{true, "1", "A"}));
}

TEST(RaceBackupFile, AMissingFileMatchesNothingAndLeavesNoEarlierText) {
    test::TempDir dir;
    FileBuffer buffer;
    RaceBackupFile earlier(dir.write("TempA", "1,a,A\r\n"), buffer);
    EXPECT_TRUE(lookUp(earlier, ",a,").matched);
    RaceBackupFile missing(dir / "TempGone", buffer);
    EXPECT_EQ(lookUp(missing, ",a,"), Found{});
    EXPECT_FALSE(missing.found());
    // An empty path acts like a missing file: even the empty text, which matches each non-empty
    // line of an existing file, finds nothing.
    RaceBackupFile unnamed({}, buffer);
    EXPECT_EQ(lookUp(unnamed, ""), Found{});
}

// A lane without a bib is looked up among the race's own lines: those after
// the last line of the race itself (event number, round code and heat
// beginning the race identifier, an empty fifth field).
struct RaceLinesCase {
    const char* what;
    std::string identifier;
    std::string bytes;
    std::string lane;
    Found expected;
};

void PrintTo(const RaceLinesCase& c, std::ostream* os) {
    *os << c.what;
}

class RaceLines : public ::testing::TestWithParam<RaceLinesCase> {};

TEST_P(RaceLines, AloneGiveALaneWithoutABibItsNames) {
    const RaceLinesCase& c = GetParam();
    test::TempDir dir;
    FileBuffer buffer;
    RaceBackupFile file(dir.write("Temp" + c.identifier, c.bytes), buffer);
    Found found;
    // The lane and two commas at the start of a line mean an empty second field: "5,," finds
    // "5,,,Monroe,MONR" but would pass over a line starting "5,17,".
    found.matched = file.takeLastRaceLineStartingWith(c.identifier, c.lane + ",,",
                                                      {{0, &found.first}, {2, &found.third}});
    EXPECT_EQ(found, c.expected);
}

// Lane 5 is in both races and lane 3 in the first only, so asking for lane 3 of 2F1MIM must miss
// although the file has such a line.
const std::string kTwoRelays = "1,F,1,4X800m CAM,\r\n3,,,Milan,MILA\r\n5,,,Ile,GRIL\r\n"
                               "2,F,1,4X800m MIM,\r\n5,,,Monroe,MONR\r\n";

// For 1421BEF the race line is "14,2,1,50m Haies BEF,": 14, 2 and 1 joined begin the identifier,
// and only the lane 3 line after it counts. The team line "5,,,Ile," also has an empty fifth
// field, and its "5" begins 5S1; taken for the race line, it would cut off lane 4 above it. In the
// rows that match, three characters or none follow the joined fields; 1S1CAMX has four left and
// misses.
INSTANTIATE_TEST_SUITE_P(
    RaceBackupFile, RaceLines,
    ::testing::Values(
        RaceLinesCase{"lane_of_the_race", "2F1MIM", kTwoRelays, "5", {true, "5", ""}},
        RaceLinesCase{"lane_of_an_earlier_race_only", "2F1MIM", kTwoRelays, "3", {false, "-", "-"}},
        RaceLinesCase{"the_earlier_race_in_a_file_of_its_own",
                      "1F1CAM",
                      "1,F,1,4X800m CAM,\r\n3,,,Milan,MILA\r\n",
                      "3",
                      {true, "3", ""}},
        RaceLinesCase{"no_line_of_the_race", "7S1CAM", kTwoRelays, "5", {false, "-", "-"}},
        RaceLinesCase{"identifier_without_category",
                      "2F1",
                      "2,F,1,Relais,\r\n4,,,A,B\r\n",
                      "4",
                      {true, "4", ""}},
        RaceLinesCase{"round_without_letters",
                      "1421BEF",
                      "3,,,Milan,MILA\r\n14,2,1,50m Haies BEF,\r\n3,,,Roux,RICO\r\n",
                      "3",
                      {true, "3", ""}},
        RaceLinesCase{"character_stored_as_underscore",
                      "20S1_CAM",
                      "5,,,Ile,GRIL\r\n20,S,1?,60m CAM,\r\n6,,,Roux,RICO\r\n",
                      "5",
                      {false, "-", "-"}},
        // A team whose club is empty is no line of a race: its bib is empty.
        RaceLinesCase{"team_without_club_after_the_race_line",
                      "5S1",
                      "5,S,1,Relais,\r\n4,,,Roux,RICO\r\n5,,,Ile,\r\n",
                      "4",
                      {true, "4", ""}},
        RaceLinesCase{"longer_category_is_another_race",
                      "1S1CAMX",
                      "1,S,1,100m,\r\n4,,,A,B\r\n",
                      "4",
                      {false, "-", "-"}}),
    [](const auto& row) { return std::string(row.param.what); });

} // namespace
} // namespace sibratarvel
