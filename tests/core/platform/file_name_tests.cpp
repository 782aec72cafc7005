/*
 * Checks that a name is one path component, refusing both slashes, NUL, the empty name and the two
 * dot names, and that childPath converts cp1252 names for the host.
 */
#include "platform/file_name.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(FileName, OneComponentOnly) {
    EXPECT_TRUE(isSingleComponent("Temp12S2CAM"));
    EXPECT_TRUE(isSingleComponent("Temp"));
    EXPECT_TRUE(isSingleComponent("100M CAM SERIE 2  FINALE A.lif"));
    EXPECT_TRUE(isSingleComponent("Temp.."));
    EXPECT_FALSE(isSingleComponent("Temp17S1TC/"));
    EXPECT_FALSE(isSingleComponent("..\\evil"));
    EXPECT_FALSE(isSingleComponent(".."));
    EXPECT_FALSE(isSingleComponent("."));
    EXPECT_FALSE(isSingleComponent(""));
    // Without the length the view would end before the NUL.
    EXPECT_FALSE(isSingleComponent(std::string_view("a\0b", 3)));
}

TEST(FileName, ChildPathConvertsTheNameToTheHostEncoding) {
    const auto path = childPath("/meet", "Temp12S2\xC9");
    EXPECT_EQ(path, std::filesystem::path("/meet/Temp12S2É"));
    EXPECT_EQ(path.parent_path(), std::filesystem::path("/meet"));
}

} // namespace
} // namespace sibratarvel
