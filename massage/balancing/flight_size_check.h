// CheckFlightSize: a flight's new size drawn and scaled, then perhaps a random drop.
#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"
#include "massage/balancing/balancing_state.h"
#include "massage/common/message_sink.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// For a flight of the player's squadron, enters mission m in PlayerSquadFlights. For any other
// flight, draws a new size (r), writes it and the plane slots, then draws r2 and may drop the
// flight. A size outside 1 to 12 throws PlaneCountError.
void CheckFlightSize(Campaign& campaign, std::int16_t m, const ReferenceData& reference,
                     RandomSequence& random, BalancingState& state, MessageSink& messages);

}  // namespace tarvik
