// DropMission: a mission marked dropped with the escort links it breaks; the player's flight told.
#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"
#include "massage/balancing/balancing_state.h"
#include "massage/common/message_sink.h"

namespace tarvik {

inline constexpr const char* kPlayerFlightDroppedMessage =
    "Tarvik failed: don't freak - happens sometimes.  Play without tarvik or make a new mission";

// Tells the player that their own flight was dropped and remembers that the campaign must not
// be written.
void ReportPlayerFlightDropped(BalancingState& state, MessageSink& messages);

// Marks mission m as dropped and records the escort links the drop breaks, for the escort
// repair, and the step that dropped it. It does not look at an earlier drop: a second call
// records the links again (the reason stays the first one).
void DropMission(Campaign& campaign, std::int16_t m, DropReason reason, BalancingState& state,
                 MessageSink& messages);

}  // namespace tarvik
