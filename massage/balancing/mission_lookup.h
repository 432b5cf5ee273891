// Missions looked up in a campaign: the player's flight and squadron, a flight by its FlightId.
#pragma once

#include <cstdint>
#include <optional>

#include "campaign/campaign_records.h"

namespace tarvik {

// The SquadronId of the mission at index PlayerFlightId; none when that is not the index of a
// mission read from the file.
std::optional<std::int32_t> PlayerSquadron(const Campaign& campaign);

// Whether the mission is the player's own flight.
bool IsPlayerFlight(const Campaign& campaign, const MissionRecord& mission);

// The highest mission index whose FlightId is the one sought, dropped missions included.
std::optional<std::size_t> FindMissionByFlightId(const Campaign& campaign, std::int32_t flightId);

}  // namespace tarvik
