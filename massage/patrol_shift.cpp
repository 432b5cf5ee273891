// ShiftPatrolWP: a middle waypoint of an Offensive Patrol pushed along the front.
#include "massage/patrol_shift.h"

#include <algorithm>

#include "massage/common/rounding.h"

namespace tarvik {
namespace {

// Moves a waypoint by a random distance along one axis picked by the front direction.
constexpr double kShortestShift = 200000.0;
constexpr double kShiftSpread = 300000.0;

// The sum is formed as a double, so it cannot wrap in 32 bits before rounding. With r = 0.5,
// 1000000 becomes 1350000, while 4000000 would reach 4350000 and is cut to 4190000.
void Shift(std::int32_t& coordinate, RandomSequence& random) {
    const double r = random.Draw();
    coordinate = std::min(RoundToInt32(coordinate + kShortestShift + kShiftSpread * r),
                          kMaxShiftedCoordinate);
}

}  // namespace

void ShiftPatrolWP(std::int32_t& longitude, std::int32_t& latitude, std::int16_t frontDirection,
                   RandomSequence& random) {
    switch (frontDirection) {
        case 1:
        case 3:
            Shift(longitude, random);
            return;
        case 0:
        case 2:
            Shift(latitude, random);
            return;
        default:
            return;
    }
}

}  // namespace tarvik
