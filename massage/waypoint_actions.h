#pragma once

#include <cstdint>

namespace tarvik {

// Returned by GetActionByMission when the mission type leaves the waypoint actions alone.
inline constexpr std::uint8_t kNoNewAction = 255;

// The action that the target waypoints of a mission of this type carry: Attack Target for
// Bomb, Recon for Recon, Loiter for Spotting and Offensive Patrol, otherwise kNoNewAction.
std::uint8_t GetActionByMission(std::int32_t MissionType);

// A target action act (Attack Target, Patrol, Defend Balloon, Patrol Front, Defend Infantry,
// Support Attack, Loiter or Recon) becomes NewAction; any other act stays and NewAction becomes
// act. Either way NewAction ends up equal to the waypoint's action.
void AlterWPAction(std::uint8_t& act, std::uint8_t& NewAction);

}  // namespace tarvik
