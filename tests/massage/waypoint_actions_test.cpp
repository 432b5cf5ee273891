// Tests of the waypoint actions: each type's target action, and which actions are rewritten.
#include "massage/waypoint_actions.h"

#include <gtest/gtest.h>

#include <set>

#include "reference/campaign_codes.h"

namespace tarvik::test {
namespace {

TEST(GetActionByMissionTest, GivesTheTargetActionOfEachType) {
    EXPECT_EQ(GetActionByMission(mission_type::Bomb), waypoint_action::AttackTarget);
    EXPECT_EQ(GetActionByMission(mission_type::Recon), waypoint_action::Recon);
    EXPECT_EQ(GetActionByMission(mission_type::Spotting), waypoint_action::Loiter);
    EXPECT_EQ(GetActionByMission(mission_type::OffensivePatrol), waypoint_action::Loiter);
    for (const std::int32_t untouched :
         {mission_type::Attack, 4, mission_type::Escort, 13, 20, -1, 65536 + mission_type::Bomb}) {
        EXPECT_EQ(GetActionByMission(untouched), kNoNewAction) << untouched;
    }
}

// Every action code and one beyond the table: only the target actions take the new action.
TEST(AlterWPActionTest, RewritesOnlyTargetActions) {
    const std::set<int> targetActions = {3, 4, 5, 6, 7, 8, 9, 13};
    for (int code = 0; code <= 15; ++code) {
        const auto act = static_cast<std::uint8_t>(code);
        const std::uint8_t expected = targetActions.contains(code)
                                          ? waypoint_action::Loiter
                                          : static_cast<std::uint8_t>(code);
        EXPECT_EQ(AlterWPAction(act, waypoint_action::Loiter), expected) << code;
    }
}

}  // namespace
}  // namespace tarvik::test
