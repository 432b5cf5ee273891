// LimitSquadronPlanes: each squadron's budget of planes handed out in mission order.
#include "massage/balancing/squadron_budget.h"

#include "massage/balancing/flight_size_draw.h"
#include "massage/balancing/mission_drop.h"
#include "massage/balancing/mission_lookup.h"

namespace tarvik {
namespace {

// Walks the missions in index order and charges each flight's occupied plane slots to its
// squadron's running total in state.SquadPlanes. A flight is kept whole, cut or dropped by what is
// left, so earlier missions win over later ones. The count comes from the slots, not NumAircraft,
// so CheckFlightSize must have fitted them first.
std::int16_t OccupiedPlaneSlots(const MissionRecord& mission) {
    std::int16_t planes = 0;
    for (int s = 0; s < kStoredPlaneSlots; ++s) {
        if (mission.PlaneTypes[static_cast<std::size_t>(s)] != kEmptySlot) {
            ++planes;
        }
    }
    return planes;
}

// Keeps plane slots 1 to planes; pilots and extras stay as they are.
void CutFlight(MissionRecord& mission, std::int16_t planes) {
    for (int s = planes; s < kStoredPlaneSlots; ++s) {
        mission.PlaneTypes[static_cast<std::size_t>(s)] = kEmptySlot;
    }
    mission.SetNumAircraft(planes);
}

}  // namespace

void LimitSquadronPlanes(Campaign& campaign, const ReferenceData& reference, BalancingState& state,
                         MessageSink& messages) {
    const std::optional<std::int32_t> playerSquadron = PlayerSquadron(campaign);
    for (std::int16_t m = 0; m < campaign.MissionCount(); ++m) {
        MissionRecord& mission = campaign.Missions[static_cast<std::size_t>(m)];
        // Without a player's squadron the optional is empty and equals no id, so no flight is
        // skipped.
        if (mission.SquadronId() == playerSquadron) {
            continue;
        }
        const std::int16_t planes = OccupiedPlaneSlots(mission);
        const std::int16_t cap =
            SquadronBudget(reference.roster.NationOrZero(mission.SquadronId()));
        std::int16_t& handedOut = state.SquadPlanes[mission.SquadronId()];
        const std::int16_t remaining = static_cast<std::int16_t>(cap - handedOut);
        const std::int16_t minPlanes = reference.setup.MissionType(mission.MissionType()).MinPlanes;

        if (handedOut + planes <= cap) {
            handedOut = static_cast<std::int16_t>(handedOut + planes);
        } else if (remaining > minPlanes) {
            // With a cap of 12 and 8 handed out, a flight of 6 is cut to 4 if its MinPlanes is 3
            // or less.
            CutFlight(mission, remaining);
            handedOut = static_cast<std::int16_t>(handedOut + remaining);
        } else {
            // Nothing is charged for this flight, so a smaller one later may still fit.
            DropMission(campaign, m, DropReason::SquadronBudget, state, messages);
        }
    }
}

}  // namespace tarvik
