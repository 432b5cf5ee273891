// LimitSquadronPlanes: each squadron's budget of planes handed out in mission order.
#pragma once

#include "campaign/campaign_records.h"
#include "massage/balancing/balancing_state.h"
#include "massage/common/message_sink.h"
#include "reference/reference_data.h"

namespace tarvik {

// Hands each squadron other than the player's its budget of planes (12, or 9 for nation 0) in
// mission order: a flight that no longer fits is cut to what is left or, when no more than its
// MinPlanes is left, dropped. Dropped flights still take their share. Draws nothing.
void LimitSquadronPlanes(Campaign& campaign, const ReferenceData& reference, BalancingState& state,
                         MessageSink& messages);

}  // namespace tarvik
