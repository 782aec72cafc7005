/*
 * Checks that a count is followed by the right one of two phrases given by the caller. French uses
 * the singular for zero as well as for one, so the plural starts at 2.
 */
#include "text/french_count.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(FrenchCount, NoneAndOneTakeTheSingular) {
    const struct {
        std::size_t n;
        const char* expected;
    } cases[] = {
        {0, "0 fichier LIF écrit"},
        {1, "1 fichier LIF écrit"},
        {2, "2 fichiers LIF écrits"},
        {1000, "1000 fichiers LIF écrits"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frenchCount(c.n, "fichier LIF écrit", "fichiers LIF écrits"), c.expected) << c.n;
    }
}

} // namespace
} // namespace sibratarvel
