/*
 * Tests the reading of an event file at three levels: classifyEventLine sorts a line by its first
 * character, the two parsers split a line into fields, and notAnEventFile judges a whole text
 * before it is used. That last check returns nullopt for an acceptable text and otherwise the
 * French reason for refusing it. It is stricter than the classification, under which a stray word
 * still counts as a header.
 */
#include "startlist/event_file.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(EventFile, KindIsTheFirstCharacterAlone) {
    EXPECT_EQ(classifyEventLine("12,1,2,100m CAM"), EventLineKind::Header);
    // A space is not an empty first field: the line starts with something other than a comma or
    // semicolon, so it is a header.
    EXPECT_EQ(classifyEventLine(" ,1,2,3"), EventLineKind::Header);
    EXPECT_EQ(classifyEventLine("x"), EventLineKind::Header);
    EXPECT_EQ(classifyEventLine(",305,4,BERNARD,Hugo,AC EXEMPLE"), EventLineKind::Athlete);
    EXPECT_EQ(classifyEventLine(","), EventLineKind::Athlete);
    EXPECT_EQ(classifyEventLine(""), EventLineKind::Empty);
    EXPECT_EQ(classifyEventLine("; Fichier export\xE9 par X"), EventLineKind::Comment);
    EXPECT_EQ(classifyEventLine(";;;4;305;BERNARD;Hugo;AC"), EventLineKind::Comment);
}

TEST(EventFile, HeaderFieldsAreTakenAsReadAndMissingOnesAreEmpty) {
    const auto h = parseEventHeader("13,4,1,4X100m JUF,extra");
    EXPECT_EQ(h.eventNumber, "13");
    EXPECT_EQ(h.round, "4");
    EXPECT_EQ(h.heat, "1");
    EXPECT_EQ(h.eventName, "4X100m JUF");
    const auto short_ = parseEventHeader("13,4");
    EXPECT_EQ(short_.round, "4");
    EXPECT_EQ(short_.heat, "");
    EXPECT_EQ(short_.eventName, "");
}

TEST(EventFile, AthleteFieldsKeepTheirSpacesAndIgnoreExtraFields) {
    // The leading comma leaves an empty first field, so the bib is the second one. Its spaces are
    // kept, and the seventh field is dropped.
    const auto a = parseAthleteLine(", 305 ,5,PETIT,Noe,STADE ESSAI,x");
    EXPECT_EQ(a.bib, " 305 ");
    EXPECT_EQ(a.lane, "5");
    EXPECT_EQ(a.name3, "PETIT");
    EXPECT_EQ(a.name4, "Noe");
    EXPECT_EQ(a.club, "STADE ESSAI");
    const auto empty = parseAthleteLine(",,,,,");
    EXPECT_EQ(empty.bib, "");
    EXPECT_EQ(empty.club, "");
    const auto short_ = parseAthleteLine(",8,3,ROUX");
    EXPECT_EQ(short_.name3, "ROUX");
    EXPECT_EQ(short_.name4, "");
    EXPECT_EQ(short_.club, "");
}

// The shape of a whole file, before anything is written.
TEST(EventFile, AFileMostlyOfRacesAndAthletesIsAnEventFile) {
    // Texts without any race are accepted when they hold nothing but comments and empty lines.
    // Stray lines are tolerated up to half: one in three and one in two both pass.
    for (const char* text :
         {"", "; rien\r\n\r\n", "12,1,2,100m CAM\r\n,305,4,A,B,C\r\nligne perdue\r\n",
          // Half the lines neither races nor athletes: still mostly an event file.
          "12,1,2,100m CAM\r\nx\r\n"}) {
        EXPECT_EQ(notAnEventFile(text), std::nullopt) << text;
    }
}

TEST(EventFile, AFileOfOtherLinesIsNoEventFile) {
    // With three fields the first line has no title, so it does not count as a race although
    // classifyEventLine would call it a header.
    EXPECT_EQ(notAnEventFile("12,1,2\r\n,305,4,A,B,C\r\n"),
              "aucune ligne de course de la forme épreuve,tour,série,titre "
              "(ligne 1 : « 12,1,2 »)");
    // Two stray lines out of three pass the half, and the message quotes the first of them with
    // its line number.
    EXPECT_EQ(notAnEventFile("12,1,2,100m CAM\r\nun\r\ndeux\r\n"),
              "2 lignes sur 3 ne sont ni des courses ni des athlètes (ligne 2 : « un »)");
    // The quoted line is cut to 60 characters and an ellipsis, so a very long line cannot swell
    // the message.
    EXPECT_EQ(notAnEventFile(std::string(100, 'x') + "\r\n1,1,1,100m\r\nz\r\n"),
              "2 lignes sur 3 ne sont ni des courses ni des athlètes (ligne 1 : « " +
                  std::string(60, 'x') + "… »)");
    // The length is explicit because a string built from the literal alone would stop at the null:
    // 15 characters of a valid race line plus the null make 16. One null byte is enough to refuse
    // the text.
    EXPECT_EQ(notAnEventFile(std::string("12,1,2,100m CAM\0", 16)),
              "il contient des octets nuls, comme un fichier binaire");
}

} // namespace
} // namespace sibratarvel
