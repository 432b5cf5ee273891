#pragma once

#include <cstdint>

#include "campaign/campaign_records.h"

namespace tarvik {

// Formation codes (Formation of a waypoint) that the formation choice gives.
namespace formation {
inline constexpr std::uint8_t EchelonRight = 0;
inline constexpr std::uint8_t EchelonLeft = 1;
inline constexpr std::uint8_t Vee = 2;
inline constexpr std::uint8_t Diamond = 3;
inline constexpr std::uint8_t Wedge = 4;
inline constexpr std::uint8_t Delta = 5;
inline constexpr std::uint8_t Vic = 6;
inline constexpr std::uint8_t Javelin = 7;
inline constexpr std::uint8_t Javelin2 = 8;
inline constexpr std::uint8_t InTrail = 9;
inline constexpr std::uint8_t LowAlt = 11;
// 14 and 15 both display as "Escort": the first for flights of 4 planes or more.
inline constexpr std::uint8_t EscortLarge = 14;
inline constexpr std::uint8_t EscortSmall = 15;
inline constexpr std::uint8_t LowAltVic = 16;
}  // namespace formation

// The formation flown between events by a flight of that size and flight type.
std::uint8_t getBestFormationEnroute(std::int32_t NumAircraft, std::int32_t FlightType);

// The formation for one waypoint with that action, of a flight of that size, flight type and
// target.
std::uint8_t getBestFormationForAction(std::uint8_t Action, std::int32_t NumAircraft,
                                       std::int32_t FlightType, std::int32_t Target);

// Chooses afresh the formation of every waypoint of every mission that stays.
void AdjustFormations(Campaign& campaign);

}  // namespace tarvik
