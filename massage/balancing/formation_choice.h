// The formation choice: every waypoint's formation, for its action and the flight's size.
#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"

namespace tarvik {

// The formation flown between events by a flight of that size and flight type.
std::uint8_t getBestFormationEnroute(std::int32_t numAircraft, std::int32_t flightType);

// The formation for one waypoint with that action, of a flight of that size, flight type and
// target.
std::uint8_t getBestFormationForAction(std::uint8_t action, std::int32_t numAircraft,
                                       std::int32_t flightType, std::int32_t target);

// Chooses afresh the formation of every waypoint of every mission that stays.
void AdjustFormations(Campaign& campaign);

}  // namespace tarvik
