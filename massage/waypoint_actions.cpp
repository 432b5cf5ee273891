// The waypoint actions: the target action of each mission type, and AlterWPAction.
#include "massage/waypoint_actions.h"

#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

// The target actions are the only ones the massage rewrites.
bool IsTargetAction(std::uint8_t act) {
    switch (act) {
        case waypoint_action::AttackTarget:
        case waypoint_action::Patrol:
        case waypoint_action::DefendBalloon:
        case waypoint_action::PatrolFront:
        case waypoint_action::DefendInfantry:
        case waypoint_action::SupportAttack:
        case waypoint_action::Loiter:
        case waypoint_action::Recon:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::uint8_t GetActionByMission(std::int32_t missionType) {
    switch (missionType) {
        case mission_type::Bomb:
            return waypoint_action::AttackTarget;
        case mission_type::Recon:
            return waypoint_action::Recon;
        case mission_type::Spotting:
        case mission_type::OffensivePatrol:
            return waypoint_action::Loiter;
        default:
            return kNoNewAction;
    }
}

std::uint8_t AlterWPAction(std::uint8_t act, std::uint8_t newAction) {
    return IsTargetAction(act) ? newAction : act;
}

}  // namespace tarvik
