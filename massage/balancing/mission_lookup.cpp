#include "massage/balancing/mission_lookup.h"

#include <algorithm>

namespace tarvik {
namespace {

std::size_t UsedWaypointCount(const MissionRecord& mission) {
    return static_cast<std::size_t>(std::clamp(mission.WaypointCount(), 0, kMaxWaypoints));
}

}  // namespace

std::optional<std::int32_t> PlayerSquadron(const Campaign& campaign) {
    if (campaign.PlayerFlightId < 0 || campaign.PlayerFlightId >= campaign.MissionCount()) {
        return std::nullopt;
    }
    return campaign.Missions[static_cast<std::size_t>(campaign.PlayerFlightId)].SquadronId();
}

bool IsPlayerFlight(const Campaign& campaign, const MissionRecord& mission) {
    return mission.FlightId() == campaign.PlayerFlightId;
}

std::span<WaypointRecord> UsedWaypoints(MissionRecord& mission) {
    return std::span(mission.Waypoints).first(UsedWaypointCount(mission));
}

std::span<const WaypointRecord> UsedWaypoints(const MissionRecord& mission) {
    return std::span(mission.Waypoints).first(UsedWaypointCount(mission));
}

std::optional<std::size_t> FindMissionByFlightId(const Campaign& campaign, std::int32_t flightId) {
    for (std::size_t index = campaign.Missions.size(); index-- > 0;) {
        if (campaign.Missions[index].FlightId() == flightId) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace tarvik
