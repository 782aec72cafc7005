#include "startlist/event_file.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(EventFile, KindIsTheFirstCharacterAlone) {
    EXPECT_EQ(classifyEventLine("12,1,2,100m CAM"), EventLineKind::Header);
    EXPECT_EQ(classifyEventLine(" ,1,2,3"), EventLineKind::Header);
    EXPECT_EQ(classifyEventLine("x"), EventLineKind::Header);
    EXPECT_EQ(classifyEventLine(",305,4,BERNARD,Hugo,AC EXEMPLE"), EventLineKind::Athlete);
    EXPECT_EQ(classifyEventLine(","), EventLineKind::Athlete);
    EXPECT_EQ(classifyEventLine(""), EventLineKind::Empty);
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

} // namespace
} // namespace sibratarvel
