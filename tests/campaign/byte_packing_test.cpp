// Tests of LongtoByte and ByteToLong: every bit split and joined back.
#include "campaign/byte_packing.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvik::test {
namespace {

struct PackingCase {
    std::int32_t value;
    std::array<std::uint8_t, 4> bytes;
};

class LongtoByteTest : public ::testing::TestWithParam<PackingCase> {};

TEST_P(LongtoByteTest, SplitsAndJoinsEveryBit) {
    const PackingCase& c = GetParam();
    // The nines would show an entry that was not written, and 0xAB guards the one behind the four.
    std::array<std::uint8_t, 5> target{9, 9, 9, 9, 0xAB};
    LongtoByte(c.value, target);
    EXPECT_EQ((std::array<std::uint8_t, 4>{target[0], target[1], target[2], target[3]}), c.bytes);
    EXPECT_EQ(target[4], 0xAB) << "entry 4 must be left alone";
    EXPECT_EQ(ByteToLong(target), c.value);
}

// The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Values, LongtoByteTest,
    ::testing::Values(
        PackingCase{0, {0, 0, 0, 0}}, PackingCase{258, {2, 1, 0, 0}},
        PackingCase{2147483647, {255, 255, 255, 127}}, PackingCase{2139095040, {0, 0, 128, 127}},
        PackingCase{1179748, {100, 0, 18, 0}},
        // Top bits set: the word of an altitude whose upper bytes belong elsewhere.
        PackingCase{-1, {255, 255, 255, 255}}, PackingCase{-2147483647 - 1, {0, 0, 0, 128}},
        PackingCase{static_cast<std::int32_t>(0x9A12006Du), {0x6D, 0x00, 0x12, 0x9A}}));

}  // namespace
}  // namespace tarvik::test
