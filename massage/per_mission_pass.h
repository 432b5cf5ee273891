#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"
#include "massage/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// The first massage step for one mission slot: retyping, the cruise altitude, the Offensive
// Patrol shift and the target waypoint actions.
void MassageMission(Campaign& campaign, std::int16_t slot, const ReferenceData& reference,
                    RandomSequence& random);

}  // namespace tarvik
