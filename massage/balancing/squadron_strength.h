#pragma once

#include "campaign/campaign_records.h"
#include "massage/balancing/balancing_state.h"
#include "massage/common/message_sink.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// Hands each squadron other than the player's its budget of planes (12, or 9 for nation 0) in
// mission order: a flight that no longer fits is cut to what is left or, when no more than its
// MinPlanes is left, dropped. Dropped flights still take their share. Draws nothing.
void LimitSquadronPlanes(Campaign& campaign, const ReferenceData& reference, BalancingState& state,
                         MessageSink& messages);

// Pools the pilots of the player's squadron, draws a new size for each of its flights and
// refills them from the end of the pool; pilot 191 stays in his flight. Flights other than the
// player's own may be dropped. Draws r per flight and r2 per flight other than the player's
// own that the pool could staff.
void StaffPlayerSquadron(Campaign& campaign, const ReferenceData& reference, RandomSequence& random,
                         BalancingState& state, MessageSink& messages);

}  // namespace tarvik
