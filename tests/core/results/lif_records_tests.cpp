/*
 * Checks how a result file is put together as text: the header record from a reading's values, one
 * record per result, and the file name and path from the race title. The tests compare whole
 * strings, so a lost or added comma shows. resultFileName may leave in characters that a path
 * cannot take, such as a second slash; resultFilePath is the step that refuses them.
 */
#include "results/lif_file_name.h"
#include "results/lif_records.h"
#include "text/fields.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

// Moved in rather than assigned from literals: GCC 12 at -O3 warns wrongly
// (-Wrestrict) on short literal assignments to std::string.
ReadingState headerValues(std::string title, std::string startTime) {
    ReadingState s;
    s.eventNumber = std::string("12");
    s.roundCode = std::string("S");
    s.heat = std::string("2");
    s.title = std::move(title);
    s.wind = std::string("+1.3");
    s.startTime = std::move(startTime);
    return s;
}

TEST(LifRecords, HeaderRecord) {
    // The start time loses its outer spaces and stands in the eleventh field; the closing comma
    // makes a twelfth, empty one, hence 13 fields once the title holds a comma.
    EXPECT_EQ(headerRecord(headerValues("100m CAM Serie 2 - Finale (A)", "  14:32:05.120 ")),
              "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,14:32:05.120,");
    EXPECT_EQ(headerRecord(headerValues("100m CAM Serie 2 - Finale (A)", "")),
              "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,,");
    // Nothing is quoted: a comma in the title gives one more field.
    EXPECT_EQ(splitFields(headerRecord(headerValues("100m CAM, Serie 2", "")), ',').size(), 13u);
    EXPECT_EQ(headerRecord(ReadingState{}), ",,,,,,,,,,,");
}

TEST(LifRecords, ResultRecordPutsBibBeforeLaneAndTheSurnameFirst) {
    // The input order is place, lane, bib: lane 4 and bib 305 come out as "305,4".
    EXPECT_EQ(resultRecord({"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"}),
              "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,");
    EXPECT_EQ(resultRecord({"DQ", "5", "17", "PETIT", "Noe", "STADE ESSAI", ""}),
              "DQ,17,5,PETIT,Noe,STADE ESSAI,,");
    EXPECT_EQ(resultRecord({}), ",,,,,,,");
}

TEST(LifFileName, FromTheTitle) {
    // The first '-', '/', '(' and ')' are dropped but the spaces around them stay, so " - " leaves
    // two spaces; a second one is kept, as in "(B)".
    const std::pair<const char*, const char*> cases[] = {
        {"100m CAM Serie 2 - Finale (A)", "100M CAM SERIE 2  FINALE A"},
        {"4x100m / Relais (A) - (B)", "4X100M  RELAIS A  (B)"},
        {"4x100m / Relais / B", "4X100M  RELAIS / B"},
        {"100m CAM Finale", "100M CAM FINALE"},
        {"Haies \xE9lite \x9C\xFF ", "HAIES \xC9LITE \x8C\x9F "}, // éœÿ by the cp1252 letters
        {")(", ""},
        {"", ""},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(resultFileName(title), name) << title;
    }
}

TEST(LifFileName, PathStaysInTheResultFolder) {
    const std::filesystem::path folder = "/results/";
    EXPECT_EQ(resultFilePath(folder, "100M CAM SERIE 2  FINALE A"),
              std::filesystem::path("/results/100M CAM SERIE 2  FINALE A.lif"));
    EXPECT_EQ(resultFilePath(folder, ""), std::filesystem::path("/results/.lif"));
    // The name holds cp1252 bytes while the expected path is UTF-8: \xC9 has to become É.
    EXPECT_EQ(resultFilePath(folder, "HAIES \xC9LITE"),
              std::filesystem::path(u8"/results/HAIES ÉLITE.lif"));
    // The explicit length 3 keeps the NUL inside the view; without it the text would end at "A".
    const std::string_view refused[] = {"4X100M  RELAIS / B", "..\\X", {"A\0B", 3}, "CON"};
    for (const auto name : refused) {
        EXPECT_FALSE(resultFilePath(folder, name)) << name;
    }
}

} // namespace
} // namespace sibratarvel
