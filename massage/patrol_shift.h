// ShiftPatrolWP: a middle waypoint of an Offensive Patrol pushed along the front.
#pragma once

#include <cstdint>

#include "massage/common/random_sequence.h"

namespace tarvik {

// The largest coordinate a shifted waypoint may reach.
inline constexpr std::int32_t kMaxShiftedCoordinate = 4190000;

// Pushes a middle waypoint of an Offensive Patrol along the front, always towards larger
// values, by 200000 up to 500000: frontDirection 1 or 3 moves longitude, 0 or 2 moves
// latitude, one draw either way; any other direction moves nothing and draws nothing. The
// result is clamped at kMaxShiftedCoordinate; there is no lower clamp.
void ShiftPatrolWP(std::int32_t& longitude, std::int32_t& latitude, std::int16_t frontDirection,
                   RandomSequence& random);

}  // namespace tarvik
