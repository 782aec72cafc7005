#include "files/file_buffer.h"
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
    std::string reason;
    const std::string large(200000, 'L');
    for (const std::string& bytes : {large, std::string("small\r\n"), std::string(), large}) {
        ASSERT_EQ(buffer.read(dir.write("f", bytes), reason), FileBuffer::Outcome::read) << reason;
        EXPECT_EQ(buffer.text(), bytes);
    }
}

TEST(FileBuffer, AFileThatCannotBeOpenedLeavesTheBufferEmpty) {
    test::TempDir dir;
    FileBuffer buffer;
    std::string reason;
    ASSERT_EQ(buffer.read(dir.write("f", "text"), reason), FileBuffer::Outcome::read);
    EXPECT_EQ(buffer.read(dir / "missing", reason), FileBuffer::Outcome::notOpened);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(buffer.text(), "");
}

#ifndef _WIN32
TEST(FileBuffer, APipeIsRefusedWithoutWaiting) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    FileBuffer buffer;
    std::string reason;
    EXPECT_EQ(buffer.read(dir / "pipe", reason), FileBuffer::Outcome::notOpened);
}

TEST(FileBuffer, AReadErrorIsNoShortFile) {
    FileBuffer buffer;
    std::string reason;
    // Opening succeeds, reading from address 0 does not.
    EXPECT_EQ(buffer.read("/proc/self/mem", reason), FileBuffer::Outcome::notReadToItsEnd);
    EXPECT_EQ(buffer.text(), "");
}
#endif

} // namespace
} // namespace sibratarvel
