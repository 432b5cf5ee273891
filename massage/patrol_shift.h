#pragma once

#include <cstdint>

#include "massage/common/random_sequence.h"

namespace tarvik {

// The largest coordinate a shifted waypoint may reach.
inline constexpr std::int32_t kMaxShiftedCoordinate = 4190000;

// Pushes a middle waypoint of an Offensive Patrol along the front, always towards larger
// values, by 200000 up to 500000: FrontDirection 1 or 3 moves Longitude, 0 or 2 moves
// Latitude, one draw either way; any other direction moves nothing and draws nothing. The
// result is clamped at kMaxShiftedCoordinate; there is no lower clamp.
void ShiftPatrolWP(std::int32_t& Longitude, std::int32_t& Latitude, std::int16_t FrontDirection,
                   RandomSequence& random);

}  // namespace tarvik
