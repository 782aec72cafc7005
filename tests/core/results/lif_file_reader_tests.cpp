/*
 * Checks reading a .lif result file back into a header and one row per result. Each test writes
 * literal bytes to a temporary folder, lets readLifFile parse them and compares the fields, so the
 * expected values show the column order: place, bib, lane, surname, first name, club, time.
 */
#include "results/lif_file_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

using Row = LifFile::Row;

TEST(LifFileReader, ReadsTheHeaderAndOneRowPerResultAsTarvelDoes) {
    test::TempDir dir;
    // As the conversion writes it; a second file with LF line ends reads the same.
    const std::string crlf = "12,S,2,100M CAM SERIE 2,+1.3,,,,,,14:05:09,\r\n"
                             "1,123,4,DUPONT,Jean,CA Nord,10.81,\r\n"
                             "2,0,5,\xC9LOI,Ana\xEFs,,11.02,\r\n"
                             "DNS,77,6,MARTIN,Paul,ASC,,\r\n";
    std::string lf = crlf;
    std::erase(lf, '\r');
    for (const auto& content : {crlf, lf}) {
        std::string reason;
        const auto file = readLifFile(dir.write("a.lif", content), reason);
        ASSERT_TRUE(file.has_value()) << reason;
        EXPECT_EQ(file->header.event, "12");
        EXPECT_EQ(file->header.round, "S");
        EXPECT_EQ(file->header.heat, "2");
        EXPECT_EQ(file->header.title, "100M CAM SERIE 2");
        EXPECT_EQ(file->header.wind, "+1.3");
        EXPECT_EQ(file->header.startTime, "14:05:09");
        ASSERT_EQ(file->rows.size(), 3U);
        EXPECT_EQ(file->rows[0], (Row{"1", "123", "4", "DUPONT", "Jean", "CA Nord", "10.81"}));
        EXPECT_EQ(file->rows[1], (Row{"2", "0", "5", "\xC9LOI", "Ana\xEFs", "", "11.02"}));
        EXPECT_EQ(file->rows[2], (Row{"DNS", "77", "6", "MARTIN", "Paul", "ASC", ""}));
        // The expected hash comes from the variant just read, so the CRLF and LF texts are each
        // held to their own bytes, not to each other.
        EXPECT_EQ(file->contentHash, lifContentHash(content));
    }
}

TEST(LifFileReader, ShortRecordsEmptyFilesAndMissingFiles) {
    test::TempDir dir;
    std::string reason;
    // Fields a damaged file lacks read as empty rather than shifting the others.
    const auto shortRecords = readLifFile(dir.write("b.lif", "7,F\r\n3,12\r\n"), reason);
    ASSERT_TRUE(shortRecords.has_value());
    EXPECT_EQ(shortRecords->header.title, "");
    // "3,12" fills place and bib; the other five columns come back empty.
    EXPECT_EQ(shortRecords->rows.front(), (Row{"3", "12", "", "", "", "", ""}));

    const auto empty = readLifFile(dir.write("c.lif", ""), reason);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->rows.empty());
    EXPECT_NE(empty->contentHash, shortRecords->contentHash);

    // An empty file is still a file, with no rows; a missing one gives no value, and the reason
    // must then hold text.
    EXPECT_FALSE(readLifFile(dir / "gone.lif", reason).has_value());
    EXPECT_FALSE(reason.empty());
}

} // namespace
} // namespace sibratarvel
