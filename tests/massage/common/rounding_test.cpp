// Tests of rounding: halves to the even neighbour, saturation at the bounds.
#include "massage/common/rounding.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(2000.5), 2000);
    EXPECT_EQ(RoundToInt16(3500.5), 3500);
    EXPECT_EQ(RoundToInt16(2001.5), 2002);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(2.4999), 2);
}

TEST(RoundingTest, SaturatesAtTheBounds) {
    EXPECT_EQ(RoundToInt16(40000.0), 32767);
    EXPECT_EQ(RoundToInt16(-40000.0), -32768);
    EXPECT_EQ(RoundToInt32(5e9), 2147483647);
    // This value is in range and shows the tie rule for 32 bits.
    EXPECT_EQ(RoundToInt32(4190000.5), 4190000);
}

}  // namespace
}  // namespace tarvik::test
