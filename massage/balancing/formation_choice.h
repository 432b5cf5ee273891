#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"

namespace tarvik {

// The formation flown between events by a flight of that size and flight type.
std::uint8_t getBestFormationEnroute(std::int32_t NumAircraft, std::int32_t FlightType);

// The formation for one waypoint with that action, of a flight of that size, flight type and
// target.
std::uint8_t getBestFormationForAction(std::uint8_t Action, std::int32_t NumAircraft,
                                       std::int32_t FlightType, std::int32_t Target);

// Chooses afresh the formation of every waypoint of every mission that stays.
void AdjustFormations(Campaign& campaign);

}  // namespace tarvik
