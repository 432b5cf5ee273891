// Tests of ShiftPatrolWP: the coordinate each front direction moves, and its clamp.
#include "massage/patrol_shift.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

// One call of ShiftPatrolWP: the starting point, the scripted draws and the point it must leave
// behind. Both coordinates are stated in each case, so a shift along the wrong axis fails as well.
struct ShiftCase {
    std::string name;
    std::int16_t frontDirection;
    std::int32_t longitude;
    std::int32_t latitude;
    std::vector<float> draws;  // every one must be taken
    std::int32_t shiftedLongitude;
    std::int32_t shiftedLatitude;
};

class ShiftPatrolWPTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftPatrolWPTest, PushesAlongTheFront) {
    const ShiftCase& c = GetParam();
    std::int32_t longitude = c.longitude;
    std::int32_t latitude = c.latitude;
    ScriptedSequence random(c.draws);

    // Both coordinates are changed in place, hence the local copies of the constant case.
    ShiftPatrolWP(longitude, latitude, c.frontDirection, random);

    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(longitude, c.shiftedLongitude);
    EXPECT_EQ(latitude, c.shiftedLatitude);
}

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The cases fix the shift at 200000 plus 300000 times the draw: 0.5 gives 350000 and 0.75 gives
// 425000. Directions 1 and 3 move the longitude, 0 and 2 the latitude, while 5 and -1 move
// nothing. Only the top is limited: 4000000 + 200000 = 4200000 is cut back to 4190000.
INSTANTIATE_TEST_SUITE_P(
    Directions, ShiftPatrolWPTest,
    ::testing::Values(
        ShiftCase{"Direction1ShortestShift", 1, 1000000, 2000000, {0.0f}, 1200000, 2000000},
        ShiftCase{"Direction3", 3, 1000000, 2000000, {0.5f}, 1350000, 2000000},
        ShiftCase{"Direction0", 0, 1000000, 2000000, {0.25f}, 1000000, 2275000},
        ShiftCase{"Direction2", 2, 1000000, 2000000, {0.75f}, 1000000, 2425000},
        ShiftCase{"Direction5DrawsNothing", 5, 1000000, 2000000, {}, 1000000, 2000000},
        ShiftCase{"NegativeDirectionDrawsNothing", -1, 1000000, 2000000, {}, 1000000, 2000000},
        ShiftCase{"ClampedAt4190000", 1, 4000000, 2000000, {0.0f}, 4190000, 2000000},
        ShiftCase{"NoLowerClamp", 0, 1000000, -3000000, {0.0f}, 1000000, -2800000},
        // The sum leaves the 32-bit range before the clamp and must not wrap.
        ShiftCase{"HugeValueClamped", 2, 1000000, kInt32Max, {0.99f}, 1000000, 4190000}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
