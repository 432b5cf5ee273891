// The massage sequence run over one campaign, and its outcome counted for the front ends.
#include "massage/massage_sequence.h"

#include <utility>
#include <vector>

#include "massage/balancing/balancing.h"
#include "massage/per_mission_pass.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

std::vector<std::int32_t> MissionTypes(const Campaign& campaign) {
    std::vector<std::int32_t> types;
    for (const MissionRecord& mission : campaign.Missions) {
        types.push_back(mission.MissionType());
    }
    return types;
}

// Counted once the massage is done, of the flights it kept: a flight retyped and dropped
// afterwards is no retyped flight of the campaign written, nor of the change list.
void CountRetyping(const Campaign& campaign, const std::vector<std::int32_t>& typesBefore,
                   MassageOutcome& outcome) {
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        const std::int32_t type = campaign.Missions[i].MissionType();
        if (campaign.IsDropped(i) || type == typesBefore[i]) {
            continue;
        }
        ++outcome.retyped;
        if (type == mission_type::OffensivePatrol) {
            ++outcome.offensivePatrols;
        }
    }
}

}  // namespace

MassageOutcome RunMassage(Campaign& campaign, const ReferenceData& reference,
                          RandomSequence& random, MessageSink& messages) {
    MassageOutcome outcome;
    const std::int16_t missionCount = static_cast<std::int16_t>(campaign.MissionCount());
    outcome.flightsRead = missionCount;

    const std::vector<std::int32_t> typesBefore = MissionTypes(campaign);
    for (std::int16_t slot = 0; slot < missionCount; ++slot) {
        MassageMission(campaign, slot, reference, random);
    }

    BalancingState state;
    for (std::int16_t slot = 0; slot < missionCount; ++slot) {
        CheckFlightSize(campaign, slot, reference, random, state, messages);
    }
    LimitSquadronPlanes(campaign, reference, state, messages);
    StaffPlayerSquadron(campaign, reference, random, state, messages);
    const EscortRepairs repairs = RepairEscorts(campaign, state, messages);
    RenumberMissions(campaign);
    CheckEscorts(campaign, messages);
    AdjustFormations(campaign);

    CountRetyping(campaign, typesBefore, outcome);
    outcome.escortsRepaired = repairs.flightsUnescorted + repairs.escortsDropped;
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        ++(campaign.IsDropped(i) ? outcome.flightsDropped : outcome.flightsKept);
    }
    outcome.mayWrite = !state.playerFlightDropped;
    outcome.dropReasons = std::move(state.dropReasons);
    return outcome;
}

}  // namespace tarvik
