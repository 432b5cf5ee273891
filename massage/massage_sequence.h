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
    bool MayWrite = true;
    int FlightsRead = 0;
    int FlightsKept = 0;
    int FlightsDropped = 0;
    int Retyped = 0;           // missions whose stored MissionType changed
    int OffensivePatrols = 0;  // missions that became Offensive Patrols
    int EscortsRepaired =
        0;  // flights that lost their escort plus escorts dropped with their flight
    // The step that dropped each dropped flight, by mission index.
    MissionDropReasons DropReasons;
};

// Runs the eight massage steps in their order over one campaign. Messages go to the sink and
// the massage goes on; a flight size out of range throws PlaneCountError.
MassageOutcome RunMassage(Campaign& campaign, const ReferenceData& reference,
                          RandomSequence& random, MessageSink& messages);

}  // namespace tarvik
