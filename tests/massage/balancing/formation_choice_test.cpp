// Tests of the formation choice: en route, for each action, and over a campaign.
#include "massage/balancing/formation_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reference/campaign_codes.h"
#include "support/case_name.h"
#include "support/mission_fixtures.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Formations for NumAircraft 0 to 13.
using BySize = std::array<int, 14>;

// Pins down which formation a waypoint gets from its action, the number of aircraft, the flight
// type and the target. The expected tables are indexed by the number of aircraft, and a single
// plane gets 0 in all of them. Many actions share the en route choice, and an attack falls back to
// it for some targets. The last test applies the choice to a whole campaign. In this table, sizes
// from 6 on alternate between 5 for even and 6 for odd.
constexpr BySize kEnrouteType2 = {5, 0, 0, 2, 3, 4, 5, 6, 5, 6, 5, 6, 5, 6};
// From 6 on, a size that leaves remainder 2 when divided by 3 gives 7, as 8 and 11 do; the others
// give 8.
constexpr BySize kEnrouteOther = {8, 0, 1, 2, 1, 4, 8, 8, 7, 8, 8, 7, 8, 8};
constexpr BySize kEchelonLeftFromTwo = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

std::vector<int> EnrouteBySize(std::int32_t flightType) {
    std::vector<int> formations;
    for (std::int32_t n = 0; n <= 13; ++n) {
        formations.push_back(getBestFormationEnroute(n, flightType));
    }
    return formations;
}

TEST(FormationEnrouteTest, FlightTypeTwoHasItsOwnColumn) {
    EXPECT_THAT(EnrouteBySize(2), ElementsAreArray(kEnrouteType2));
    EXPECT_THAT(EnrouteBySize(0), ElementsAreArray(kEnrouteOther));
    EXPECT_THAT(EnrouteBySize(7), ElementsAreArray(kEnrouteOther));
}

// Sizes below 1 are not clamped, and -1 and -2 must differ. In C++ -1 % 2 is -1, so testing the
// remainder against 1 would treat both alike.
TEST(FormationEnrouteTest, SizesBelowOneFollowTheRuleForOtherSizes) {
    EXPECT_EQ(getBestFormationEnroute(-1, 2), formation::Vic);
    EXPECT_EQ(getBestFormationEnroute(-2, 2), formation::Delta);
    EXPECT_EQ(getBestFormationEnroute(-1, 0), formation::Javelin);
    EXPECT_EQ(getBestFormationEnroute(-2, 0), formation::Javelin2);
}

struct ActionCase {
    const char* name;
    std::vector<std::uint8_t> actions;
    std::int32_t flightType;
    std::int32_t target;
    BySize formations;
};

class FormationForActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(FormationForActionTest, GivesTheTableForSizesZeroToThirteen) {
    const ActionCase& c = GetParam();
    for (const std::uint8_t action : c.actions) {
        std::vector<int> formations;
        for (std::int32_t n = 0; n <= 13; ++n) {
            formations.push_back(getBestFormationForAction(action, n, c.flightType, c.target));
        }
        // The cast makes a failure print a number; a uint8_t would be printed as a character.
        EXPECT_THAT(formations, ElementsAreArray(c.formations)) << "action " << int{action};
    }
}

const std::vector<std::uint8_t> kEnrouteActions = {0, 1, 4, 5, 6, 9, 10, 14};

// Flight type 2 attacks without regard to the en route table: 11 up to four planes, then 16. For
// other types, targets 5 and -3 have an attack table that changes to 1 at twelve planes, while 4
// and 6 use the en route table. The en route case passes target 5 to show that it matters for
// attacks, not for these actions.
INSTANTIATE_TEST_SUITE_P(
    Actions, FormationForActionTest,
    ::testing::Values(
        ActionCase{"EnrouteActionsOfType2", kEnrouteActions, 2, 0, kEnrouteType2},
        ActionCase{"EnrouteActionsOfOtherTypes", kEnrouteActions, 0, 5, kEnrouteOther},
        ActionCase{"Escort", {2}, 0, 0, {15, 0, 15, 15, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}},
        ActionCase{
            "AttackOfType2", {3}, 2, 9, {11, 0, 11, 11, 11, 16, 16, 16, 16, 16, 16, 16, 16, 16}},
        ActionCase{
            "AttackOfNearTarget", {3}, 0, 5, {16, 0, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 1, 1}},
        ActionCase{
            "AttackOfLowTarget", {3}, 1, -3, {16, 0, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 1, 1}},
        ActionCase{"AttackOfTarget4", {3}, 0, 4, kEnrouteOther},
        ActionCase{"AttackOfTarget6", {3}, 0, 6, kEnrouteOther},
        ActionCase{"TakeoffAndLand", {11, 12}, 2, 0, {9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        ActionCase{"OtherActions", {7, 8, 13, 15, 200, 255}, 2, 0, kEchelonLeftFromTwo}),
    CaseName());

TEST(AdjustFormationsTest, SetsEveryWaypointOfTheMissionsThatStayAndNothingElse) {
    MissionRecord flight = WithActions(Flight(11, 0, 8), {11, 0, 3, 2, 12});
    flight.SetTarget(6);
    // 200 appears in none of the tables, so a waypoint that still holds it was not written.
    for (WaypointRecord& waypoint : flight.Waypoints) {
        waypoint.Formation = 200;
    }
    MissionRecord noWaypoints = flight;
    noWaypoints.SetWaypointCount(0);
    Campaign campaign = CampaignOf({flight, flight, noWaypoints}, 0);
    Drop(campaign, {1});
    AdjustFormations(campaign);

    std::vector<int> formations;
    for (const WaypointRecord& waypoint : campaign.Missions[0].Waypoints) {
        formations.push_back(waypoint.Formation);
    }
    // Eight planes of type 0 give 7 en route, and the attack on target 6 falls back to the same 7.
    // The sixth waypoint lies past the count of five and keeps 200.
    EXPECT_THAT(std::vector(formations.begin(), formations.begin() + 6),
                ElementsAre(9, 7, 7, 14, 9, 200));
    EXPECT_EQ(campaign.Missions[1].Waypoints, flight.Waypoints);
    EXPECT_EQ(campaign.Missions[2].Waypoints, flight.Waypoints);
}

}  // namespace
}  // namespace tarvik::test
