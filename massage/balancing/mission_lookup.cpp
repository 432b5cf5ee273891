// Missions looked up in a campaign: the player's flight and squadron, a flight by its FlightId.
#include "massage/balancing/mission_lookup.h"

namespace tarvik {

std::optional<std::int32_t> PlayerSquadron(const Campaign& campaign) {
    if (campaign.PlayerFlightId < 0 || campaign.PlayerFlightId >= campaign.MissionCount()) {
        return std::nullopt;
    }
    return campaign.Missions[static_cast<std::size_t>(campaign.PlayerFlightId)].SquadronId();
}

bool IsPlayerFlight(const Campaign& campaign, const MissionRecord& mission) {
    return mission.FlightId() == campaign.PlayerFlightId;
}

std::optional<std::size_t> FindMissionByFlightId(const Campaign& campaign, std::int32_t flightId) {
    // The test reads index before lowering it, so the unsigned counter runs from the last mission
    // down to 0 without wrapping inside the loop, and an empty list ends at once.
    for (std::size_t index = campaign.Missions.size(); index-- > 0;) {
        if (campaign.Missions[index].FlightId() == flightId) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace tarvik
