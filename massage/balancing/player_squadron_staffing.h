// StaffPlayerSquadron: the player's squadron re-staffed from its pool of pilots.
#pragma once

#include "campaign/campaign_records.h"
#include "massage/balancing/balancing_state.h"
#include "massage/common/message_sink.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// Pools the pilots of the player's squadron, draws a new size for each of its flights and
// refills them from the end of the pool; pilot 191 stays in his flight. Flights other than the
// player's own may be dropped. The player's own flight takes at least one pilot, or, when the
// squadron has none, keeps its planes as they are. Draws r per flight and r2 per flight other
// than the player's own that the pool could staff.
void StaffPlayerSquadron(Campaign& campaign, const ReferenceData& reference, RandomSequence& random,
                         BalancingState& state, MessageSink& messages);

// Whether no flight of the player's squadron, dropped flights left out, holds a pilot to staff
// the squadron from, so that the player's flight keeps its planes as they are. False when the
// campaign names no player's squadron.
bool PlayerSquadronLacksPilots(const Campaign& campaign);

}  // namespace tarvik
