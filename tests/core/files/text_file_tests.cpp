/*
 * Checks how text is cut into lines: CR LF, a lone CR and a lone LF each end a line, and the last
 * line needs no end. Each row of the table goes through readAllLines from a file and through
 * splitLines from memory, so the two cannot drift apart. The other tests cover a line end at a
 * buffer's edge, paths that must be refused, and joinLines, which puts lines back together.
 */
#include "files/text_file.h"
#include "support/temp_dir.h"
#include "text/lines.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <string>
#include <vector>

namespace sibratarvel {
namespace {

using Lines = std::vector<std::string>;

struct LineCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what;
}

class LineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, SplitAsWritten) {
    test::TempDir dir;
    const auto file = dir.write("f.txt", GetParam().bytes);
    const auto lines = readAllLines(file);
    ASSERT_TRUE(lines) << lines.reason();
    EXPECT_EQ(*lines, GetParam().lines);
    // A text read whole is cut at the same line ends.
    const auto inMemory = splitLines(GetParam().bytes);
    EXPECT_EQ(Lines(inMemory.begin(), inMemory.end()), GetParam().lines);
}

// In "a\n\rb" the LF ends "a" and the CR ends an empty line, since only CR followed by LF counts
// as one end. In "a\r\r\nb" the first CR ends "a" and the pair after it ends the empty line. The
// row with a NUL gives its length, 5, because a string made from the literal alone would stop at
// the first byte.
INSTANTIATE_TEST_SUITE_P(Text, LineEnds,
                         ::testing::Values(LineCase{"empty", "", {}},
                                           LineCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                                           LineCase{"no_last_terminator", "a\r\nb", {"a", "b"}},
                                           LineCase{"lone_cr", "a\rb\r", {"a", "b"}},
                                           LineCase{"lone_lf", "a\nb\n", {"a", "b"}},
                                           LineCase{"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
                                           LineCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
                                           LineCase{"empty_lines", "\r\n\r\n", {"", ""}},
                                           LineCase{"nul_and_high_bytes",
                                                    std::string("\0\xE9\xFF\r\n", 5),
                                                    {std::string("\0\xE9\xFF", 3)}}),
                         [](const auto& row) { return std::string(row.param.what); });

TEST(TextReader, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
    // The CR lands at offset `at` and the LF one further. With 65535 the CR is the last of the
    // first 65536 bytes and the LF starts the next ones, so a reader that forgot the CR would add
    // an empty line.
    for (std::size_t at : {65535u, 65536u, 65537u}) {
        const std::string first(at, 'x');
        test::TempDir dir;
        const auto file = dir.write("f.txt", first + "\r\nsecond");
        const auto lines = readAllLines(file);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, (Lines{first, "second"})) << at;
    }
}

TEST(TextReader, MissingFileAndFolderAreRefusedWithAReason) {
    test::TempDir dir;
    // On POSIX a folder can be opened for reading and only the read fails, so a successful system
    // open is not enough to accept the path.
    for (const auto& path : {dir / "absent.evt", dir.path()}) {
        const auto reader = TextReader::open(path);
        ASSERT_FALSE(reader) << path;
        EXPECT_FALSE(reader.reason().empty()) << path;
    }
}

#ifndef _WIN32
// A pipe with no writer would hold the reader until one comes: refused at once.
TEST(TextReader, APipeIsRefusedWithoutWaiting) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo((dir / "race.cl").c_str(), 0600), 0);
    const auto reader = TextReader::open(dir / "race.cl");
    ASSERT_FALSE(reader);
    EXPECT_FALSE(reader.reason().empty());
}
#endif

TEST(TextLines, EveryWrittenLineEndsWithCrLf) {
    // The empty line keeps its own CR LF, and no lines at all give no bytes.
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines({}), "");
}

} // namespace
} // namespace sibratarvel
