// Tests of the squadron budget: handed out in mission order, dropped flights still counted.
#include "massage/balancing/squadron_budget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"
#include "support/reference_fixtures.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Has to differ from each squadron in the cases, because the pass skips the player's squadron and
// would leave such flights uncut.
constexpr std::int32_t kPlayerSquadron = 99;
constexpr std::int32_t kType = 4;
// No plane count is negative, so a drop and a size can share one list of expected values.
constexpr std::int32_t kDroppedFlight = -1;

struct BudgetFlight {
    std::int32_t squadron;  // 10 + nation; any other is missing from the roster
    int planes;
};

// A flight larger than what is left of its squadron's budget is cut to the remainder only if that
// is more than minPlanes; otherwise it is dropped.
struct BudgetCase {
    const char* name;
    std::int16_t minPlanes;
    std::vector<BudgetFlight> flights;
    // One entry per element of flights, in the same order.
    std::vector<std::int32_t> sizes;  // NumAircraft after the pass, or kDroppedFlight
};

class SquadronBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(SquadronBudgetTest, HandsOutTheBudgetInMissionOrder) {
    const BudgetCase& c = GetParam();
    ReferenceData reference = BalancingReference();
    SetPlaneRange(reference, kType, c.minPlanes, 12);
    // Mission 0 is the player's own flight, whose squadron the pass leaves alone.
    std::vector<MissionRecord> missions{Flight(kPlayerSquadron, kType, 12)};
    for (const BudgetFlight& f : c.flights) {
        missions.push_back(Flight(f.squadron, kType, f.planes));
    }
    Campaign campaign = CampaignOf(missions, 0);
    BalancingState state;
    RecordingSink sink;
    LimitSquadronPlanes(campaign, reference, state, sink);

    std::vector<std::int32_t> sizes;
    // Starts at 1 to pass over the player's flight, so sizes lines up with c.flights.
    for (std::size_t i = 1; i < campaign.Missions.size(); ++i) {
        const MissionRecord& flight = campaign.Missions[i];
        sizes.push_back(campaign.IsDropped(i) ? kDroppedFlight : flight.NumAircraft());
        if (campaign.IsDropped(i)) {
            EXPECT_EQ(state.dropReasons[static_cast<std::int16_t>(i)], DropReason::SquadronBudget);
        }
        // A cut must also empty the slots behind the new size: a flight cut from 5 to 2 keeps
        // planes in slots 1 and 2 only. Dropped flights are left out, since they need not match a
        // size.
        if (!campaign.IsDropped(i)) {
            for (int s = 0; s < kStoredPlaneSlots; ++s) {
                EXPECT_EQ(flight.PlaneTypes[static_cast<std::size_t>(s)] != kEmptySlot,
                          s < flight.NumAircraft())
                    << "mission " << i << " slot " << s + 1;
            }
        }
    }
    EXPECT_THAT(sizes, ElementsAreArray(c.sizes));
    EXPECT_FALSE(campaign.IsDropped(0));
    EXPECT_EQ(campaign.Missions[0].NumAircraft(), 12);
}

// The budget is 12 planes for nations 1 and 2 and 9 for nation 0. With flights of 5, 5 and 5 in
// squadron 11, 2 planes are left for the third, which is above a minimum of 1, so it flies with 2.
// With a minimum of 2 the same remainder drops it. Squadrons 500 and -3 each get nine planes of
// their own: 5 then 4, and 6 then 3.
INSTANTIATE_TEST_SUITE_P(
    Budgets, SquadronBudgetTest,
    ::testing::Values(
        BudgetCase{"FourthOfFourFlightsIsDropped",
                   2,
                   {{11, 4}, {11, 4}, {11, 4}, {11, 4}},
                   {4, 4, 4, kDroppedFlight}},
        BudgetCase{"ThirdOfThreeFlightsIsCut", 1, {{11, 5}, {11, 5}, {11, 5}}, {5, 5, 2}},
        BudgetCase{"RemainderEqualToMinPlanesDrops",
                   2,
                   {{11, 5}, {11, 5}, {11, 4}},
                   {5, 5, kDroppedFlight}},
        BudgetCase{"NationZeroHasNine", 1, {{10, 5}, {10, 5}}, {5, 4}},
        BudgetCase{"SquadronsHaveBudgetsOfTheirOwn",
                   1,
                   {{11, 8}, {12, 8}, {11, 8}, {12, 3}},
                   {8, 8, 4, 3}},
        BudgetCase{
            "MissingSquadronIsNationZeroAfterAnother", 1, {{11, 4}, {50, 5}, {50, 5}}, {4, 5, 4}},
        BudgetCase{"FlightsThatFitKeepTheirSize", 3, {{12, 12}}, {12}},
        BudgetCase{"SquadronIdsBeyondTheRosterRange",
                   1,
                   {{500, 5}, {-3, 6}, {500, 5}, {-3, 6}},
                   {5, 6, 4, 3}}),
    CaseName());

TEST(SquadronBudgetDropTest, ADroppedFlightStillCountsAndIsDroppedAgain) {
    ReferenceData reference = BalancingReference();
    SetPlaneRange(reference, kType, 4, 12);
    Campaign campaign =
        CampaignOf({Flight(kPlayerSquadron, kType, 2), Flight(11, kType, 8),
                    WithActions(Flight(11, kType, 5), {11, 10, 12}), Flight(11, kType, 4)},
                   0);
    // Marked before the state exists, so whatever the state holds afterwards comes from the budget
    // pass alone.
    Drop(campaign, {1, 2});
    BalancingState state;
    RecordingSink sink;
    LimitSquadronPlanes(campaign, reference, state, sink);
    // Mission 1 takes 8 of the 12 planes although dropped; the 4 left are not more than
    // MinPlanes, so mission 2 is dropped again, and mission 3 takes them.
    EXPECT_THAT(campaign.MissionDropped, ElementsAre(0, kDropped, kDropped, 0));
    // Mission 2 is recorded once, for its single rendevous waypoint. Mission 1 fits the budget, so
    // it is not dropped a second time.
    EXPECT_THAT(state.DroppedEscortedFlights, ElementsAre(2));
    // Dropping leaves the plane count as it was; only a cut changes it.
    EXPECT_EQ(campaign.Missions[2].NumAircraft(), 5);
    // Four planes fit the remainder of four exactly, so the comparison with MinPlanes never
    // applies.
    EXPECT_EQ(campaign.Missions[3].NumAircraft(), 4);
    // 8 from mission 1 and 4 from mission 3; the flight dropped for lack of budget adds nothing.
    EXPECT_EQ(state.SquadPlanes[11], 12);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace tarvik::test
