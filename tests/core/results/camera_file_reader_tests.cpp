/*
 * Feeds camera listings line by line through readCameraLine and checks what that leaves behind.
 * One ReadingState runs through a listing: line number, header offset, title, distance, wind and
 * start time build up in it, and the line holding "Rang" sets the mark after which results are
 * read. Each call also returns a report that can ask for a lookup or carry one cut result. Header
 * tests therefore need listings in their full order, while the time and column tests start from a
 * state prepared as if the header had passed.
 */
#include "files/text_file.h"
#include "results/camera_file_reader.h"
#include "support/camera_listing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sibratarvel {
namespace {

using Lines = std::vector<std::string>;
const std::filesystem::path kData = std::filesystem::path(SIBRATARVEL_TEST_DATA) / "results";

// What a whole listing leaves: the final state, plus the reports gathered on the way, since a
// report speaks of its own line alone.
struct Reading {
    ReadingState state;
    std::vector<std::size_t> lookupLines;
    std::vector<ResultFields> results;
};

// The same state goes into every call, so the meaning of a line depends on those before it. The
// style is a plain number because some rows also pass 2.
Reading readLines(const Lines& lines, int cameraStyle, std::string_view baseName = "12S2CAM") {
    Reading r;
    for (const auto& line : lines) {
        const LineReport report =
            readCameraLine(line, baseName, static_cast<CameraStyle>(cameraStyle), r.state);
        // Looked at after the call, which has counted the line by then: the start line of a plain
        // header is noted as 14, not 13.
        if (report.lookupPoint) {
            r.lookupLines.push_back(r.state.lineNumber);
        }
        if (report.result) {
            r.results.push_back(*report.result);
        }
    }
    return r;
}

const test::ListingHeader kWindOnLine13{.wind = "+1.3 m/s"};

// A listing's header lines, its title between spaces.
Lines header(const test::ListingHeader& values = kWindOnLine13) {
    return test::headerLines("  100m CAM Serie 2 - Finale (A)  ", values);
}

// `lines` with line `number` (from 1) replaced by `text`.
Lines withLine(Lines lines, std::size_t number, const std::string& text) {
    // at() makes a number past the end of the listing throw instead of writing outside it.
    lines.at(number - 1) = text;
    return lines;
}

// Line 2 beginning with a space moves every later header line one further down.
Lines withOffset(Lines lines) {
    lines[1].insert(0, " ");
    lines.insert(lines.begin() + 2, "");
    return lines;
}

TEST(CameraFileReader, WorkedExampleStarCamera) {
    const auto lines = readAllLines(kData / "worked-star.cl");
    ASSERT_TRUE(lines) << lines.reason();
    const Reading r = readLines(*lines, 1);
    EXPECT_EQ(r.state.headerOffset, 1u); // set by the rank line
    EXPECT_EQ(r.state.title, "100m CAM Serie 2 - Finale (A)");
    // The title in upper case without hyphen and parentheses. The spaces on both sides of the
    // hyphen stay, which gives the double space.
    EXPECT_EQ(r.state.resultFileName, "100M CAM SERIE 2  FINALE A");
    EXPECT_EQ(r.state.distance, "100 m");
    EXPECT_EQ(r.state.wind, "+1.3");
    EXPECT_EQ(r.state.startTime, "14:32:05.120");
    EXPECT_EQ(r.state.resultMark, 16u);
    EXPECT_EQ(r.lookupLines, std::vector<std::size_t>{14});
    ASSERT_EQ(r.results.size(), 2u);
    const auto& first = r.results[0];
    EXPECT_EQ(Lines({first.rank, first.lane, first.bib, first.surname, first.firstName, first.club,
                     first.time}),
              Lines({"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"}));
    const auto& second = r.results[1];
    EXPECT_EQ(Lines({second.rank, second.lane, second.bib, second.surname, second.firstName,
                     second.club, second.time}),
              Lines({"DQ", "5", "17", "PETIT", "Noe", "STADE ESSAI", ""}));
}

struct Defaults {
    const char* baseName;
    const char* eventNumber;
    const char* roundCode;
    const char* heat;
};

// What the race's backup line would carry, read back from the identifier the
// camera named its file after; nothing for a name that does not read so.
TEST(CameraFileReader, RaceNumbersFromTheBaseName) {
    // The name must start with digits, then a round code, then digits again, and what follows is
    // ignored: 24S12SEM gives 24, S and 12. If one part is missing the three values stay empty
    // together, as for 12SCAM, which has no heat, or S2CAM, which has no event number. SF is taken
    // whole, not as S.
    const Defaults cases[] = {
        {"12S2CAM", "12", "S", "2"}, {"7F1CAM", "7", "F", "1"}, {"16SF1V1M", "16", "SF", "1"},
        {"13S1TC ", "13", "S", "1"}, {"12F1", "12", "F", "1"},  {"24S12SEM", "24", "S", "12"},
        {"1421BEF", "", "", ""},     {"course", "", "", ""},    {"12SCAM", "", "", ""},
        {"S2CAM", "", "", ""},       {"", "", "", ""},
    };
    for (const auto& c : cases) {
        ReadingState state;
        // One line is enough, whatever it holds, because the numbers come from the base name.
        readCameraLine("any title", c.baseName, CameraStyle::Star, state);
        EXPECT_EQ(state.eventNumber, c.eventNumber) << c.baseName;
        EXPECT_EQ(state.roundCode, c.roundCode) << c.baseName;
        EXPECT_EQ(state.heat, c.heat) << c.baseName;
    }
}

// A race has one header with or without its backup file: the round code
// keeps its letters past the start line.
TEST(CameraFileReader, StartLineKeepsTheRoundCode) {
    Lines lines = header();
    EXPECT_EQ(readLines(lines, 1, "12S2CAM").state.roundCode, "S");
    EXPECT_EQ(readLines(lines, 0, "16SF1V1M").state.roundCode, "SF");
    lines.back() = "no start here";
    const Reading r = readLines(lines, 1, "7F1CAM");
    EXPECT_EQ(r.state.roundCode, "F");
    EXPECT_EQ(r.state.startTime, "");
    EXPECT_EQ(r.lookupLines, std::vector<std::size_t>{14});
}

// The pointers must stay valid until the tests run. Literals do, and so does kStartTime.c_str(),
// as that string is a constant at namespace scope.
struct HeaderCase {
    const char* what;
    int cameraStyle;
    Lines lines;
    std::vector<std::size_t> lookupLines;
    const char* distance;
    const char* wind;
    const char* startTime;
};

// GoogleTest finds this function by argument type and prints the row's name in a failure instead
// of the bytes of the object.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.what;
}

class HeaderRules : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderRules, ValuesAndLookupPoints) {
    const auto& c = GetParam();
    const Reading r = readLines(c.lines, c.cameraStyle);
    EXPECT_EQ(r.lookupLines, c.lookupLines);
    EXPECT_EQ(r.state.distance, c.distance);
    EXPECT_EQ(r.state.wind, c.wind);
    EXPECT_EQ(r.state.startTime, c.startTime);
    EXPECT_EQ(r.state.title, c.lines.size() > 9 ? "100m CAM Serie 2 - Finale (A)  " : "");
}

const std::string kStartTime = "14:32:05.120";

INSTANTIATE_TEST_SUITE_P(
    CameraFileReader, HeaderRules,
    ::testing::Values(
        HeaderCase{"star_wind_on_line_13", 1, header(), {14}, "100 m", "+1.3", kStartTime.c_str()},
        HeaderCase{"offset_one_moves_every_header_line",
                   1,
                   withOffset(header()),
                   {15},
                   "100 m",
                   "+1.3",
                   kStartTime.c_str()},
        HeaderCase{"star_wind_pas_becomes_nc",
                   1,
                   header({.wind = "Pas de mesure"}),
                   {14},
                   "100 m",
                   "NC",
                   kStartTime.c_str()},
        HeaderCase{"star_wind_pas_in_another_column_is_nc",
                   1,
                   withLine(header(), 13, "Vitesse du vent :  Pas"),
                   {14},
                   "100 m",
                   "NC",
                   kStartTime.c_str()},
        HeaderCase{"star_wind_label_further_right_pas_is_nc",
                   1,
                   withLine(header(), 13, "      Vitesse du vent : Pas de mesure"),
                   {14},
                   "100 m",
                   "NC",
                   kStartTime.c_str()},
        HeaderCase{"star_wind_starting_with_pas_letters_is_a_wind",
                   1,
                   header({.wind = "Pascal"}),
                   {14},
                   "100 m",
                   "Pasc",
                   kStartTime.c_str()},
        HeaderCase{"distance_line_pas_de_mesure_is_nc",
                   1,
                   withLine(header({}), 12, "Vitesse du vent : Pas de mesure"),
                   {12, 13, 14},
                   "e mesure",
                   "NC",
                   kStartTime.c_str()},
        HeaderCase{"distance_line_pas_after_the_distance_is_nc",
                   0,
                   header({.distance = "400 m", .wind = "Pas", .windOnDistanceLine = true}),
                   {12, 13, 14},
                   "400 m",
                   "NC",
                   kStartTime.c_str()},
        HeaderCase{"distance_line_wind_is_a_lookup_point",
                   0,
                   header({.distance = "400 m", .wind = "+0.4", .windOnDistanceLine = true}),
                   {12, 13, 14},
                   "400 m",
                   "+0.4",
                   kStartTime.c_str()},
        HeaderCase{"star_line_13_with_depart_is_a_lookup_point",
                   1,
                   withLine(header({}), 13, "D\xE9part"),
                   {13, 14},
                   "100 m",
                   "",
                   kStartTime.c_str()},
        HeaderCase{"star_line_13_without_wind_or_depart",
                   1,
                   withLine(header({}), 13, "Chrono"),
                   {13, 14},
                   "100 m",
                   "",
                   kStartTime.c_str()},
        HeaderCase{"trelmora_line_13_always_a_lookup_point",
                   0,
                   header(),
                   {13, 14},
                   "100 m",
                   "",
                   kStartTime.c_str()},
        HeaderCase{"style_2_takes_the_star_header_rule",
                   2,
                   header(),
                   {14},
                   "100 m",
                   "+1.3",
                   kStartTime.c_str()},
        HeaderCase{
            "file_ends_before_its_title", 1, Lines{"SIBRA", "date", "", ""}, {}, "", "", ""}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(CameraFileReader, StartTimeKeepsItsSpacesUntilTheRecord) {
    Lines lines = header();
    // The start time is cut as 15 characters from column 20. The hour has one digit here, so the
    // cut begins with a space and ends before "rest".
    lines.back() = "D\xE9part              9:05:00.5     rest";
    EXPECT_EQ(readLines(lines, 1).state.startTime, " 9:05:00.5     ");
}

TEST(CameraFileReader, TitleOfSpacesOnlyGivesEmptyTitleAndName) {
    Lines lines = header();
    lines[9] = "      ";
    const Reading r = readLines(lines, 1);
    EXPECT_EQ(r.state.title, "");
    EXPECT_EQ(r.state.resultFileName, "");
}

TEST(CameraFileReader, RankLineBeforeTheStartLineShiftsTheRemainingHeaderRules) {
    // Offset 0 from line 2; "Rang" at line 11 makes it 1, so the distance line
    // is line 13 and the start line 15.
    Lines lines{"SIBRA",
                "date",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                "Title",
                "Rang",
                "----",
                "Distance :             100 m           Vitesse du vent : +2.0",
                "",
                "D\xE9part             14:32:05.120"};
    const Reading r = readLines(lines, 1);
    EXPECT_EQ(r.state.title, "Title");
    EXPECT_EQ(r.state.distance, "100 m");
    EXPECT_EQ(r.state.wind, "+2.0");
    EXPECT_EQ(r.state.startTime, kStartTime);
    EXPECT_EQ(r.lookupLines, (std::vector<std::size_t>{13, 14, 15}));
    // Lines 13 to 15 stand after the rank line's mark, so they are read as results too.
    EXPECT_EQ(r.results.size(), 2u);
}

// A result line read with the given state: the header is behind, a rank line was seen.
std::optional<ResultFields> resultOf(const std::string& line, int cameraStyle,
                                     const std::string& distance = "100 m") {
    ReadingState state;
    // The next line counts as 17, one past the mark, so it is read as a result. The distance is
    // set because times of a 400 m race are rewritten.
    state.lineNumber = 16;
    state.headerOffset = 1;
    state.resultMark = 16;
    state.distance = distance;
    return readCameraLine(line, "12S2CAM", static_cast<CameraStyle>(cameraStyle), state).result;
}

// Columns 1-73 of a result line and the time from column 74.
std::string withTime(const std::string& time) {
    // The columns up to 73 must keep their exact width: one space more or less here would move the
    // time out of its place.
    return "  8 4     305 BERNARD         Hugo             AC EXEMPLE                " + time;
}

struct TimeCase {
    const char* what;
    int cameraStyle;
    const char* distance;
    const char* time; // as it stands from column 74
    // "8", as withTime writes it, unless the time is a status that takes the place of the rank.
    const char* rank;
    const char* expected;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.what;
}

class TimeRules : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeRules, MarkerFourHundredMetresAndStatus) {
    const auto& c = GetParam();
    const auto fields = resultOf(withTime(c.time), c.cameraStyle, c.distance);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->time, c.expected);
    EXPECT_EQ(fields->rank, c.rank);
}

// The steps run in order: cut 15 characters, drop the marker, convert, look for a status. A Star
// time keeps what stands before the asterisk, so "10.52 *" leaves a trailing space. A Trelmora
// time also loses the character before the asterisk, so "5*" becomes empty, and an asterisk in
// first place is left alone. For "400 m" exactly, one or two minutes in the form m:ss.cc turn into
// seconds: 1:02.34 gives 60 + 2.34 = 62.34. A time that is exactly DQ, AB, NC or NP moves to the
// rank and leaves the time empty.
INSTANTIATE_TEST_SUITE_P(
    CameraFileReader, TimeRules,
    ::testing::Values(
        TimeCase{"star_marker", 1, "100 m", "10.52*", "8", "10.52"},
        TimeCase{"star_marker_after_a_space_keeps_the_space", 1, "100 m", "10.52 *", "8", "10.52 "},
        TimeCase{"star_marker_first", 1, "100 m", "*10.52", "8", ""},
        TimeCase{"trelmora_marker_after_a_space", 0, "100 m", "10.52 *", "8", "10.52"},
        TimeCase{"trelmora_marker_first_left_unchanged", 0, "100 m", "*10.52", "8", "*10.52"},
        TimeCase{"trelmora_marker_second", 0, "100 m", "5*", "8", ""},
        TimeCase{"no_marker", 0, "100 m", "10.52", "8", "10.52"},
        TimeCase{"time_cut_at_15_characters", 1, "100 m", "123456789012345678", "8",
                 "123456789012345"},
        TimeCase{"400m_one_minute", 1, "400 m", "1:02.34", "8", "62.34"},
        TimeCase{"400m_two_minutes", 1, "400 m", "2:00.10", "8", "120.10"},
        TimeCase{"400m_after_trelmora_marker", 0, "400 m", "1:02.34 *", "8", "62.34"},
        TimeCase{"400m_under_a_minute_unchanged", 1, "400 m", "0:59.99", "8", "0:59.99"},
        TimeCase{"400m_three_minutes_unchanged", 1, "400 m", "3:01.00", "8", "3:01.00"},
        TimeCase{"400m_thousandths_unchanged", 1, "400 m", "1:02.345", "8", "1:02.345"},
        TimeCase{"400m_seconds_only_unchanged", 1, "400 m", "59.99", "8", "59.99"},
        TimeCase{"distance_without_space_unchanged", 1, "400m", "1:02.34", "8", "1:02.34"},
        TimeCase{"other_distance_unchanged", 1, "800 m", "1:02.34", "8", "1:02.34"},
        TimeCase{"minutes_not_digits_kept_as_read", 1, "400 m", "1:x2.34", "8", "1:x2.34"},
        TimeCase{"minutes_with_space_kept_as_read", 1, "400 m", "1: 2.34", "8", "1: 2.34"},
        TimeCase{"star_marker_then_400m", 1, "400 m", "2:00.10*", "8", "120.10"},
        TimeCase{"status_dq", 1, "100 m", "DQ", "DQ", ""},
        TimeCase{"status_ab", 1, "100 m", "AB", "AB", ""},
        TimeCase{"status_nc", 0, "100 m", "NC", "NC", ""},
        TimeCase{"status_np", 0, "100 m", "NP", "NP", ""},
        TimeCase{"status_is_exact", 1, "100 m", "DQ R162", "8", "DQ R162"},
        TimeCase{"status_after_marker", 1, "100 m", "DQ*", "DQ", ""}),
    [](const auto& row) { return std::string(row.param.what); });

struct ColumnCase {
    const char* what;
    int cameraStyle;
    std::string line;
    Lines fields; // rank, lane, bib, surname, first name, club
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.what;
}

class ResultColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ResultColumns, FieldsCutByTheLayout) {
    const auto& c = GetParam();
    const auto f = resultOf(c.line, c.cameraStyle);
    ASSERT_TRUE(f);
    EXPECT_EQ(Lines({f->rank, f->lane, f->bib, f->surname, f->firstName, f->club}), c.fields);
}

// The columns shift with the length of the field before them. A Star bib begins at column 7 plus
// the length of the lane: 7 for an empty lane, 9 for "12", 11 for "nome", which gives "age SIB".
// The surname always begins at column 15, so the two can overlap, as the "7" of 1234567 shows. A
// Trelmora lane begins at column 7 minus the length of the rank: 7 without a rank, 4 for "100".
// Trelmora also puts the first name before the surname. Style 2 follows the Trelmora columns here
// although it follows the Star rule in the header.
INSTANTIATE_TEST_SUITE_P(
    CameraFileReader, ResultColumns,
    ::testing::Values(
        ColumnCase{
            "star_worked_example",
            1,
            "  1 4     305 BERNARD         Hugo             AC EXEMPLE                11.84*",
            {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE"}},
        ColumnCase{"star_empty_lane_bib_in_columns_7_to_13",
                   1,
                   "  1       305X",
                   {"1", "", "305", "", "", ""}},
        ColumnCase{"star_two_character_lane_bib_in_columns_9_to_15",
                   1,
                   "  1 12  1234567",
                   {"1", "12", "1234567", "7", "", ""}},
        ColumnCase{
            "trelmora_worked_example",
            0,
            "  1  4    305 Hugo             BERNARD        AC EXEMPLE                 1:02.34 *",
            {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE"}},
        ColumnCase{"trelmora_empty_rank_lane_in_columns_7_8",
                   0,
                   "     94   305 Hugo",
                   {"", "4", "305", "", "Hugo", ""}},
        ColumnCase{"trelmora_two_character_rank_lane_in_columns_5_to_8",
                   0,
                   " 10 4     305",
                   {"10", "4", "305", "", "", ""}},
        ColumnCase{"trelmora_three_character_rank_lane_in_columns_4_to_8",
                   0,
                   "1004     305",
                   {"100", "4", "305", "", "", ""}},
        ColumnCase{"style_2_reads_trelmora_columns",
                   2,
                   "  1  4    305 Hugo             BERNARD        AC EXEMPLE",
                   {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE"}},
        ColumnCase{"footer_with_text_in_the_first_columns",
                   1,
                   "Chronometrage SIBRA",
                   {"Chr", "nome", "age SIB", "SIBRA", "", ""}}),
    [](const auto& row) { return std::string(row.param.what); });

// One filled field among rank, lane and bib makes a result. These lines are blank there, even the
// one with names and a time, so both layouts pass over them.
TEST(CameraFileReader, LinesWithoutRankLaneOrBibYieldNothing) {
    for (const std::string& line :
         Lines{"", "   ", std::string(20, ' ') + std::string(65, '-'),
               "                    Resultats officieux",
               "              BERNARD         Hugo             AC EXEMPLE                11.84"}) {
        EXPECT_FALSE(resultOf(line, 1)) << line;
        EXPECT_FALSE(resultOf(line, 0)) << line;
    }
}

TEST(CameraFileReader, ResultsStartTwoLinesAfterEachRankLine) {
    const std::string result = test::resultLine(
        CameraStyle::Star, {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"});
    Lines lines = header();
    // Before any rank line nothing is a result, whatever stands in it.
    lines.insert(lines.begin() + 2, result);
    lines.erase(lines.begin() + 3);
    lines.insert(lines.end(), {"Rang", "Cou Dos", result, result, "Rang  page 2", result, result,
                               "Rang", result});
    const Reading r = readLines(lines, 1);
    // Line 17 and 18, then 21 after the second heading; the third heading's
    // own next line is skipped.
    EXPECT_EQ(r.results.size(), 3u);
    EXPECT_EQ(r.state.resultMark, 23u);
}

} // namespace
} // namespace sibratarvel
