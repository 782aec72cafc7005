/*
 * Checks the conversion between cp1252 and UTF-8 and the upper-casing of cp1252 text. Going to
 * cp1252 can fail, so that direction returns a result that tests false when the text does not fit.
 */
#include "text/cp1252.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(Cp1252, ConvertsToUtf8AndBack) {
    const std::string cp = "D\xE9part \x80 \x9C\x8C \xFF\x9F \xC9";
    const std::string utf8 = "Départ € œŒ ÿŸ É";
    EXPECT_EQ(cp1252ToUtf8(cp), utf8);
    EXPECT_EQ(utf8ToCp1252(utf8), cp);
}

// cp1252 leaves a few bytes, such as 81 and 8D, without a character; they too must come back
// unchanged.
TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, RefusesWhatItCannotHold) {
    EXPECT_FALSE(utf8ToCp1252("Łódź")); // Polish letters are not in cp1252
    EXPECT_FALSE(utf8ToCp1252("\xE9")); // not UTF-8
    EXPECT_FALSE(utf8ToCp1252("\xF0\x9F\x98\x80"));
}

// One fixed offset would not do: E9 becomes C9, but 9C becomes 8C and FF becomes 9F. The division
// sign F7, sharp s DF and micro sign B5 keep their bytes.
TEST(Cp1252, UpperCaseFollowsTheCp1252Letters) {
    EXPECT_EQ(cp1252ToUpper("100m cam s\xE9rie \xE0 \x9C\x9A\x9E\xFF \xF7\xDF\xB5 (a)"),
              "100M CAM S\xC9RIE \xC0 \x8C\x8A\x8E\x9F \xF7\xDF\xB5 (A)");
}

} // namespace
} // namespace sibratarvel
