/*
 * Checks the two-way mapping between the round numbers of event lines and the letters used in race
 * identifiers. Text outside the mapping comes back unchanged in both directions.
 */
#include "startlist/round_code.h"

#include <gtest/gtest.h>
#include <utility>

namespace sibratarvel {
namespace {

// The match is on the whole text and its case: "s" and "FS" are not codes, although S and F are.
TEST(RoundCode, LettersToNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"S", "1"}, {"SF", "3"}, {"F", "4"}, {"M", "M"}, {"s", "s"}, {"FS", "FS"}, {"", ""}};
    for (const auto& [letters, number] : cases) {
        EXPECT_EQ(roundNumber(letters), number) << letters;
    }
}

TEST(RoundCode, NumberToLettersAndBack) {
    const std::pair<const char*, const char*> cases[] = {{"1", "S"}, {"3", "SF"},  {"4", "F"},
                                                         {"2", "2"}, {" 1", " 1"}, {"", ""}};
    for (const auto& [number, letters] : cases) {
        EXPECT_EQ(roundLetters(number), letters) << number;
        // An unknown number such as "2" must survive the way there and back as well.
        EXPECT_EQ(roundNumber(roundLetters(number)), number) << number;
    }
}

} // namespace
} // namespace sibratarvel
