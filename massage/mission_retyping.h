#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// Gives the mission in the slot a new type: first the class rule of its first plane's aircraft
// class, then, unless the campaign switches it off, the Offensive Patrol rule. MissionType is
// the working type (in-out); the record's MissionType follows it except for class 7, which
// changes the working type only. ShiftWaypoints is set when the mission became an Offensive
// Patrol of a nation other than 0. Draws 0, 1 or 2 numbers.
//
// Codes keep the width of their record fields, so a value that does not fit 16 bits reads as
// the zero row of the tables instead of wrapping onto a real code.
void RetypeMission(Campaign& campaign, std::int16_t slot, std::int32_t Aircraft,
                   std::int32_t SquadronId, bool& ShiftWaypoints, std::int32_t& MissionType,
                   const ReferenceData& reference, RandomSequence& random);

}  // namespace tarvik
