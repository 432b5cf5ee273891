// RepairEscorts: the escort links the drops broke mended, and the escorts' references renumbered.
#pragma once

#include "campaign/campaign_records.h"
#include "massage/balancing/balancing_state.h"
#include "massage/common/message_sink.h"

namespace tarvik {

// What the escort repair mended.
struct EscortRepairs {
    int flightsUnescorted = 0;  // flights kept whose rendevous waypoints became Navigate
    int escortsDropped = 0;     // escorts dropped because the flight they protect was dropped
};

// Mends the escort links the drops broke: a flight whose escort was dropped no longer waits
// for it, an escort of a dropped flight is dropped too, and every escort's reference moves to
// the number its flight gets from the renumbering. A flight number that names no mission
// changes nothing.
EscortRepairs RepairEscorts(Campaign& campaign, BalancingState& state, MessageSink& messages);

}  // namespace tarvik
