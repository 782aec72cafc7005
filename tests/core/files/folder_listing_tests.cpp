/*
 * Checks the folder listings on real files in a temporary folder, and the pattern match and the
 * order of names on plain strings. The listings give bare names, already sorted, and nullopt when
 * the folder cannot be read, which is not the same as an empty list. Their expected results follow
 * the order of lessIgnoringCase, which the last two tests pin down.
 */
#include "files/folder_listing.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>

namespace sibratarvel {
namespace {

using Names = std::vector<std::string>;

TEST(FolderListing, FilesMatchThePatternWithoutRegardToCaseAndSortSo) {
    test::TempDir dir;
    for (const char* name :
         {"b.cl", "A.CL", "c.cl.bak", "a2.Cl", "x.lif", ".hidden.cl", "clé.cl"}) {
        dir.write(name, "");
    }
    // Its name fits the pattern, but it is a folder and must stay out of a list of files.
    std::filesystem::create_directory(dir / "folder.cl");
    // "A.CL" comes before "a2.Cl" because '.' (0x2E) is below '2' (0x32) once the first letters
    // count as equal.
    EXPECT_EQ(listMatchingFiles(dir.path(), "*.cl"), (Names{"A.CL", "a2.Cl", "b.cl", "clé.cl"}));
}

TEST(FolderListing, SubfoldersSortWithoutRegardToCaseAndSkipHiddenOnes) {
    test::TempDir dir;
    for (const char* name : {"evt", "Camera", ".cache", "lif"}) {
        std::filesystem::create_directory(dir / name);
    }
    dir.write("file", "");
    EXPECT_EQ(listSubfolders(dir.path()), (Names{"Camera", "evt", "lif"}));
}

#ifndef _WIN32
// Only a POSIX file system holds such names.
TEST(FolderListing, NamesWithoutAWindowsFormAreLeftOut) {
    test::TempDir dir;
    dir.write("a\\b.cl", "");
    dir.write("a:b.cl", "");
    dir.write("ok.cl", "");
    EXPECT_EQ(listMatchingFiles(dir.path(), "*.cl"), (Names{"ok.cl"}));
}
#endif

TEST(FolderListing, AFolderThatCannotBeReadGivesNothing) {
    test::TempDir dir;
    EXPECT_EQ(listSubfolders(dir / "absent"), std::nullopt);
    // The path exists but is a file, so there is no folder to read and the answer is nullopt, not
    // an empty list.
    EXPECT_EQ(listMatchingFiles(dir.write("plain", ""), "*"), std::nullopt);
}

TEST(FolderListing, PatternWildcards) {
    // A pattern has to cover the whole name: '*' takes any run of characters, even none, and '?'
    // takes exactly one. In the last row '*' takes "S2CAM" and '?' takes "l".
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"x.evt", "*.evt", true},   {"X.EVT", "*.evt", true},
        {"x.evtx", "*.evt", false}, {".evt", "*.evt", true},
        {"x.ev", "*.evt", false},   {"a.b.cl", "*.cl", true},
        {"ab", "a?", true},         {"a", "a?", false},
        {"anything", "*", true},    {"12S2CAM.cl", "12*.c?", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
    }
}

TEST(FolderListing, OrderIgnoresCaseButIsStrict) {
    EXPECT_TRUE(lessIgnoringCase("a", "B"));
    EXPECT_FALSE(lessIgnoringCase("B", "a"));
    // Exactly one of the two must hold: names that differ only in case are still told apart, so
    // their sorted order is fixed.
    EXPECT_NE(lessIgnoringCase("a", "A"), lessIgnoringCase("A", "a"));
    EXPECT_FALSE(lessIgnoringCase("a", "a"));
    // In UTF-8 "é" starts with 0xC3, which is above 'z' (0x7A) when bytes are compared as
    // unsigned.
    EXPECT_TRUE(lessIgnoringCase("z", "é"));
    EXPECT_TRUE(lessIgnoringCase("ab", "ABC"));
    EXPECT_FALSE(lessIgnoringCase("ABC", "ab"));
}

// The order is that of the names in lower case, then of the names themselves.
TEST(FolderListing, OrderIsTheLowerCaseOrderThenThePlainOne) {
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string letters = "aAbB1.\xE9";
    const auto name = [&] {
        // Names of 0 to 3 characters from a small alphabet make equal pairs, and pairs that differ
        // only in case, turn up often.
        std::string text(random() % 4, ' ');
        for (char& c : text) {
            c = letters[random() % letters.size()];
        }
        return text;
    };
    const auto lowered = [](std::string text) {
        for (char& c : text) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return text;
    };
    for (int round = 0; round < 5000; ++round) {
        const std::string a = name();
        const std::string b = name();
        const auto key = [&](const std::string& n) {
            std::string low = lowered(n);
            // "aB" and "Ab" share the first key "ab", so the second decides: "Ab" comes first, as
            // 'A' is 65 and 'a' is 97.
            return std::make_pair(std::basic_string<unsigned char>(low.begin(), low.end()),
                                  std::basic_string<unsigned char>(n.begin(), n.end()));
        };
        ASSERT_EQ(lessIgnoringCase(a, b), key(a) < key(b)) << a << " " << b;
    }
}

} // namespace
} // namespace sibratarvel
