// Tests of the byte cursor: little-endian reads in order, and a read past the end refused by name.
#include "campaign/byte_cursor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/error.h"
#include "support/byte_builder.h"

namespace tarvik::test {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(ByteCursorTest, ReadsLittleEndianValuesInOrder) {
    ByteBuilder bytes;
    bytes.Int32(-2).Int16(-300).Byte(0xE7).Bytes({1, 2, 3}).Int32(258);
    ByteCursor cursor(bytes.Get(), "f.bin");
    EXPECT_EQ(cursor.Int32("a"), -2);
    EXPECT_EQ(cursor.Int16("b"), -300);
    EXPECT_EQ(cursor.Byte("c"), 0xE7);
    cursor.Skip(1, "d");
    EXPECT_THAT(cursor.Take(2, "e"), ::testing::ElementsAre(2, 3));
    EXPECT_EQ(cursor.Position(), 10u);
    EXPECT_FALSE(cursor.AtEnd());
    cursor.MoveTo(10);
    EXPECT_EQ(cursor.Int32("f"), 258);
    EXPECT_TRUE(cursor.AtEnd());
}

TEST(ByteCursorTest, AReadPastTheEndNamesFileRecordValueAndByte) {
    const std::vector<std::uint8_t> bytes(10, 0);
    ByteCursor cursor(bytes, "campgn01.mis");
    cursor.BeginRecord({"mission", 2});
    cursor.Skip(8, "MissionHead");
    EXPECT_THAT(
        [&] {
            cursor.Take(3, {"waypoint", 5});
        },
        ThrowsMessage<FileError>("campgn01.mis: the file is too short for mission 2 (waypoint 5 "
                                 "from byte 8 runs past its 10 bytes)"));
    // A count far beyond the file must not wrap around to a read that passes.
    EXPECT_THAT([&] { cursor.Skip(~std::uint64_t{0}, "the list"); },
                ThrowsMessage<FileError>(HasSubstr("(the list from byte 8 runs past its")));
    cursor.MoveTo(12);
    EXPECT_THAT([&] { cursor.Int16("the front direction"); },
                ThrowsMessage<FileError>(HasSubstr("the front direction from byte 12 runs past")));
    // The reader's question to the player follows the detail.
    ByteCursor asking(bytes, "campgn01.dat", "is it the campaign's companion file?");
    asking.MoveTo(9);
    EXPECT_THAT([&] { asking.Int16("the date"); },
                ThrowsMessage<FileError>(
                    "campgn01.dat: the file is too short for the file (the date from byte 9 runs "
                    "past its 10 bytes; is it the campaign's companion file?)"));
}

}  // namespace
}  // namespace tarvik::test
