// A flight size drawn, scaled by nation and period, and capped for nation 0.
#pragma once

#include <cstdint>

#include "massage/common/random_sequence.h"
#include "reference/setup_tables.h"

namespace tarvik {

// Nation 0 flies at most 9 planes in a flight and in a squadron, the other nations 12.
inline constexpr std::int16_t kNationZeroMaxPlanes = 9;
inline constexpr std::int16_t kMaxPlanes = 12;

// Draws one number r: the size (MaxPlanes - MinPlanes) x r + MinPlanes, rounded.
std::int16_t DrawFlightSize(const MissionTypeRow& missionType, RandomSequence& random);

// The size scaled by the nation's FlightSizeFactor of the period, rounded, and at least 2.
std::int16_t ScaleFlightSize(std::int16_t n, const PeriodRow& period, std::int16_t nation);

// The size capped at 9 for nation 0; other nations are left as they are.
std::int16_t CapForNationZero(std::int16_t n, std::int16_t nation);

// The planes a squadron of the nation can put into the air: 9 for nation 0, otherwise 12.
std::int16_t SquadronBudget(std::int16_t nation);

}  // namespace tarvik
