// The per-mission pass: a slot's retyping, cruise altitude, patrol shift and target actions.
#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"
#include "massage/altitude_choice.h"
#include "massage/common/random_sequence.h"
#include "massage/mission_retyping.h"
#include "massage/patrol_shift.h"
#include "massage/waypoint_actions.h"
#include "reference/reference_data.h"

namespace tarvik {

// The first massage step for one mission slot: retyping, the cruise altitude, the Offensive
// Patrol shift and the target waypoint actions. The draws come in this order: the retyping's,
// the altitude's, then per waypoint in ascending order the shift draw before the Loiter draw.
// Only waypoints 3 to W - 1 get the altitude and the shift; the first two and the last keep
// their position and altitude.
void MassageMission(Campaign& campaign, std::int16_t slot, const ReferenceData& reference,
                    RandomSequence& random);

// Whether waypoint j (from 1) of a mission of waypointCount waypoints takes the mission's
// cruise altitude: one of waypoints 3 to W - 1 that does not fly with the flight it meets.
bool TakesCruiseAltitude(std::int32_t j, std::int32_t waypointCount, std::uint8_t action);

}  // namespace tarvik
