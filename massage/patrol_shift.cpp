/*
 * Moves one coordinate of a waypoint by a random distance; the front direction picks the axis.
 */
#include "massage/patrol_shift.h"

#include <algorithm>

#include "massage/common/rounding.h"

namespace tarvik {
namespace {

constexpr double kShortestShift = 200000.0;
constexpr double kShiftSpread = 300000.0;

// With r = 0.5 the shift is 350000: 1000000 becomes 1350000, while 4000000 stops at 4190000. The
// draw is taken even when the clamp decides the result.
void Shift(std::int32_t& coordinate, RandomSequence& random) {
    const double r = random.Draw();
    coordinate = std::min(RoundToInt32(coordinate + kShortestShift + kShiftSpread * r),
                          kMaxShiftedCoordinate);
}

}  // namespace

void ShiftPatrolWP(std::int32_t& Longitude, std::int32_t& Latitude, std::int16_t FrontDirection,
                   RandomSequence& random) {
    switch (FrontDirection) {
        case 1:
        case 3:
            Shift(Longitude, random);
            return;
        case 0:
        case 2:
            Shift(Latitude, random);
            return;
        default:
            return;
    }
}

}  // namespace tarvik
