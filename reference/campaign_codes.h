// The campaign codes: mission types, waypoint actions and formations, and their display names.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvik {

// Mission type codes (MissionType of a mission).
namespace mission_type {
inline constexpr std::int32_t Bomb = 0;
inline constexpr std::int32_t Recon = 1;
inline constexpr std::int32_t Attack = 2;
inline constexpr std::int32_t Spotting = 3;
inline constexpr std::int32_t Escort = 7;
inline constexpr std::int32_t OffensivePatrol = 12;
}  // namespace mission_type

// Waypoint action codes (Action of a waypoint).
namespace waypoint_action {
inline constexpr std::uint8_t Ingress = 0;
inline constexpr std::uint8_t Egress = 1;
inline constexpr std::uint8_t Escort = 2;
inline constexpr std::uint8_t AttackTarget = 3;
inline constexpr std::uint8_t Patrol = 4;
inline constexpr std::uint8_t DefendBalloon = 5;
inline constexpr std::uint8_t PatrolFront = 6;
inline constexpr std::uint8_t DefendInfantry = 7;
inline constexpr std::uint8_t SupportAttack = 8;
inline constexpr std::uint8_t Loiter = 9;
inline constexpr std::uint8_t Rendevous = 10;
inline constexpr std::uint8_t Takeoff = 11;
inline constexpr std::uint8_t Land = 12;
inline constexpr std::uint8_t Recon = 13;
inline constexpr std::uint8_t Navigate = 14;
}  // namespace waypoint_action

// Formation codes (Formation of a waypoint).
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

// Display names; any code a table does not list is "Unknown".
std::string_view GetMissionName(std::int32_t missionType);
std::string_view GetWPAction(std::uint8_t action);
std::string_view GetWPFormation(std::uint8_t formation);

// Whether a code is one the tables list (for consistency checks).
bool IsKnownMissionType(std::int32_t missionType);
bool IsKnownWPAction(std::uint8_t action);
bool IsKnownWPFormation(std::uint8_t formation);

}  // namespace tarvik
