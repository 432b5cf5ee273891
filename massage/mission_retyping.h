// The mission retyping: a new type from the aircraft class, then the Offensive Patrol odds.
#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// What retyping a mission gave.
struct Retyping {
    std::int32_t missionType = 0;  // the working type
    // The mission became an Offensive Patrol of a nation other than 0.
    bool shiftWaypoints = false;
};

// Gives the mission in the slot a new type: first the class rule of the aircraft class of
// aircraftType (its first plane's), then, unless the campaign switches it off, the Offensive
// Patrol rule. missionType is the working type to start from; the record's MissionType follows
// the new working type except for class 7, which changes the working type only. Draws 0, 1 or
// 2 numbers.
//
// Codes keep the width of their record fields, so a value that does not fit 16 bits reads as
// the zero row of the tables instead of wrapping onto a real code.
Retyping RetypeMission(Campaign& campaign, std::int16_t slot, std::int32_t aircraftType,
                       std::int32_t squadronId, std::int32_t missionType,
                       const ReferenceData& reference, RandomSequence& random);

}  // namespace tarvik
