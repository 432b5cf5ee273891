// DropMission: a mission marked dropped with the escort links it breaks; the player's flight told.
#include "massage/balancing/mission_drop.h"

#include "massage/balancing/mission_lookup.h"
#include "reference/campaign_codes.h"

namespace tarvik {

// A drop only flags the mission and notes its effects in BalancingState; the mission keeps its
// index, so loops over mission numbers go on undisturbed. Once playerFlightDropped is set here,
// RunMassage reports that the campaign may not be written.
void ReportPlayerFlightDropped(BalancingState& state, MessageSink& messages) {
    state.playerFlightDropped = true;
    messages.Show(kPlayerFlightDroppedMessage);
}

void DropMission(Campaign& campaign, std::int16_t m, DropReason reason, BalancingState& state,
                 MessageSink& messages) {
    const auto index = static_cast<std::size_t>(m);
    const MissionRecord& mission = campaign.Missions[index];
    campaign.MissionDropped[index] = kDropped;
    state.RecordDropReason(m, reason);
    if (IsPlayerFlight(campaign, mission)) {
        ReportPlayerFlightDropped(state, messages);
    }
    if (mission.MissionType() == mission_type::Escort) {
        state.UnescortedFlights.push_back(mission.EscortedFlightId);
        // An escort's own Rendevous waypoints are therefore not recorded.
        return;
    }
    for (const WaypointRecord& waypoint : mission.UsedWaypoints()) {
        if (waypoint.Action == waypoint_action::Rendevous) {
            // One entry per Rendevous waypoint, so a flight with two is entered twice.
            state.DroppedEscortedFlights.push_back(mission.FlightId());
        }
    }
}

}  // namespace tarvik
