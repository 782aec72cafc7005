/*
 * Pins down the small text helpers for cutting, searching, trimming and splitting. Positions count
 * from 1 and 0 means not found, so code that does arithmetic on them depends on the out-of-range
 * results checked here.
 */
#include "text/columns.h"
#include "text/fields.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(Text, PositionsCountFromOneAndCutsStopAtTheEnd) {
    EXPECT_EQ(findPos("100m CAM", "m"), 4u);
    EXPECT_EQ(findPos("100M CAM", "m"), 0u);
    // An empty search text is found at the first position, not reported as missing.
    EXPECT_EQ(findPos("abc", ""), 1u);
    EXPECT_EQ(mid("100m CAM", 6, 3), "CAM");
    // Two characters remain from position 6, so a cut of three returns two.
    EXPECT_EQ(mid("100m/CA", 6, 3), "CA");
    EXPECT_EQ(mid("abc", 4, 3), "");
    // Position 0, the "not found" answer, cuts nothing.
    EXPECT_EQ(mid("abc", 0, 3), "");
    EXPECT_EQ(midToEnd("abcdef", 3), "cdef");
    EXPECT_EQ(left("abc", 0), "");
    EXPECT_EQ(left("abc", 9), "abc");
    EXPECT_EQ(right("abcdef", 2), "ef");
    EXPECT_EQ(right("ab", 5), "ab");
}

TEST(Text, TrimmingRemovesSpacesOnly) {
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("\ta\t"), "\ta\t");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimLeadingSpaces("  a "), "a ");
    EXPECT_EQ(trimTrailingSpaces("  a "), "  a");
    // The no-break space (A0 in cp1252) does not count as a space and stays.
    EXPECT_EQ(withoutSpaces(" 1 500\xA0m "), "1500\xA0m");
}

TEST(Fields, AdjacentSeparatorsGiveEmptyFieldsAndMissingOnesReadEmpty) {
    // Four separators make five fields, the last one empty. Text without a separator, even empty
    // text, is one field.
    const auto fields = splitFields(",305,,x,", ',');
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(fields[1], "305");
    EXPECT_EQ(fields[2], "");
    EXPECT_EQ(fields[3], "x");
    EXPECT_EQ(fields[4], "");
    EXPECT_EQ(fieldAt(fields, 5), "");
    EXPECT_EQ(splitFields("", ',').size(), 1u);
    EXPECT_EQ(splitFields("a;b", ',').size(), 1u);
}

} // namespace
} // namespace sibratarvel
