// The waypoint actions: the target action of each mission type, and AlterWPAction.
#pragma once

#include <cstdint>

namespace tarvik {

// Returned by GetActionByMission when the mission type leaves the waypoint actions alone.
inline constexpr std::uint8_t kNoNewAction = 255;

// The action that the target waypoints of a mission of this type carry: Attack Target for
// Bomb, Recon for Recon, Loiter for Spotting and Offensive Patrol, otherwise kNoNewAction.
std::uint8_t GetActionByMission(std::int32_t missionType);

// The action a waypoint of action act takes: newAction for a target action (Attack Target,
// Patrol, Defend Balloon, Patrol Front, Defend Infantry, Support Attack, Loiter or Recon), act
// itself for any other.
std::uint8_t AlterWPAction(std::uint8_t act, std::uint8_t newAction);

}  // namespace tarvik
