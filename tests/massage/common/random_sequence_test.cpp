// Tests of the seeded random sequence: its pinned draws, another seed, values below one.
#include "massage/common/random_sequence.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

// The first draws of the fixed seed, pinned: a change of generator or of the draw's
// conversion changes every massage and must not pass unnoticed.
TEST(SeededRandomSequenceTest, FixedSeedGivesThePinnedDraws) {
    SeededRandomSequence random;
    const std::uint32_t highBits[] = {1637993, 1872449, 15307244, 9440428, 13237815};
    for (const std::uint32_t expected : highBits) {
        EXPECT_EQ(random.Draw(), static_cast<float>(expected) / 16777216.0f);
    }
}

TEST(SeededRandomSequenceTest, AnotherSeedGivesAnotherSequence) {
    SeededRandomSequence fixed;
    SeededRandomSequence other(1);
    EXPECT_NE(fixed.Draw(), other.Draw());
}

TEST(SeededRandomSequenceTest, DrawsStayBelowOne) {
    SeededRandomSequence random(12345);
    for (int i = 0; i < 100000; ++i) {
        const float r = random.Draw();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

}  // namespace
}  // namespace tarvik::test
