/*
 * Checks that one FileBuffer, used for read after read, holds the bytes of the latest file and
 * nothing of an earlier one, and that it is empty after a failed read. Where a failure is tested
 * on its contents, a good read comes first, so that leftovers would show.
 */
#include "files/file_buffer.h"
#include "files/open_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace sibratarvel {
namespace {

TEST(FileBuffer, EachReadHoldsExactlyThatFile) {
    test::TempDir dir;
    FileBuffer buffer;
    const std::string large(200000, 'L');
    // From 200000 bytes down to 7, then to none, then up again: a tail left over from the longer
    // text would show at each step down.
    for (const std::string& bytes : {large, std::string("small\r\n"), std::string(), large}) {
        const auto text = buffer.read(dir.write("f", bytes));
        ASSERT_TRUE(text) << text.reason();
        EXPECT_EQ(*text, bytes);
        EXPECT_EQ(buffer.text(), bytes);
    }
}

TEST(FileBuffer, AFileThatCannotBeOpenedLeavesTheBufferEmpty) {
    test::TempDir dir;
    FileBuffer buffer;
    ASSERT_TRUE(buffer.read(dir.write("f", "text")));
    const auto missing = buffer.read(dir / "missing");
    ASSERT_FALSE(missing);
    EXPECT_FALSE(missing.reason().empty());
    EXPECT_EQ(buffer.text(), "");
}

#ifndef _WIN32
TEST(FileBuffer, APipeIsRefusedWithoutWaiting) {
    test::TempDir dir;
    // Nothing ever opens this pipe for writing, so a plain blocking open would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(openForReading(dir / "pipe"));
    FileBuffer buffer;
    EXPECT_FALSE(buffer.read(dir / "pipe"));
}

TEST(FileBuffer, AReadErrorIsNoShortFile) {
    FileBuffer buffer;
    test::TempDir dir;
    ASSERT_TRUE(buffer.read(dir.write("f", "text")));
    // Opening succeeds, reading from address 0 does not.
    const auto file = openForReading("/proc/self/mem");
    ASSERT_TRUE(file) << file.reason();
    const auto text = buffer.read(file->get());
    ASSERT_FALSE(text);
    EXPECT_FALSE(text.reason().empty());
    EXPECT_EQ(buffer.text(), "");
}
#endif

} // namespace
} // namespace sibratarvel
