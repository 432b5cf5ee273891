// The massage sequence: the eight steps in their order over one campaign, and what they did.
#pragma once

#include "campaign/campaign_records.h"
#include "massage/balancing/drop_reason.h"
#include "massage/common/message_sink.h"
#include "massage/common/random_sequence.h"
#include "reference/reference_data.h"

namespace tarvik {

// What one massage did, for the front ends' summaries.
struct MassageOutcome {
    // False when the player's own flight was dropped: such a campaign must not be written.
    bool mayWrite = true;
    int flightsRead = 0;
    int flightsKept = 0;
    int flightsDropped = 0;
    // Kept flights whose stored MissionType changed, and those of them that became Offensive
    // Patrols; as the change list, a flight dropped in the end is not counted.
    int retyped = 0;
    int offensivePatrols = 0;
    // Flights that lost their escort plus escorts dropped with their flight.
    int escortsRepaired = 0;
    // The step that dropped each dropped flight, by mission index.
    MissionDropReasons dropReasons;
};

// Runs the eight massage steps in their order over one campaign. Messages go to the sink and
// the massage goes on; a flight size out of range throws PlaneCountError.
MassageOutcome RunMassage(Campaign& campaign, const ReferenceData& reference,
                          RandomSequence& random, MessageSink& messages);

}  // namespace tarvik
