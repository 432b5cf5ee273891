// Tests of DropMission: the escort links recorded, and the player's own flight dropped.
#include "massage/balancing/mission_drop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/mission_fixtures.h"
#include "support/recording_sink.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Mission 0 is the player's own flight, mission 1 a bomber with three rendevous waypoints and
// mission 2 its escort, which has a rendevous waypoint of its own.
Campaign EscortedCampaign() {
    return CampaignOf({Flight(20, 1, 2), WithActions(Flight(21, 0, 4), {11, 10, 3, 10, 10, 12}),
                       EscortOf(1, WithActions(Flight(22, 7, 4), {11, 10, 12}))},
                      0);
}

// The escort's own action 10 would add an entry if it were handled like a bomber's, so the empty
// DroppedEscortedFlights shows that an escort takes a separate branch.
TEST(DropMissionTest, AnEscortRecordsTheFlightItProtectedOnly) {
    Campaign campaign = EscortedCampaign();
    BalancingState state;
    RecordingSink sink;
    DropMission(campaign, 2, DropReason::FlightSize, state, sink);
    EXPECT_TRUE(campaign.IsDropped(2));
    EXPECT_THAT(state.UnescortedFlights, ElementsAre(1));
    EXPECT_THAT(state.DroppedEscortedFlights, IsEmpty());
    EXPECT_THAT(sink.messages, IsEmpty());
}

TEST(DropMissionTest, AnotherFlightIsRecordedOncePerRendevousAndAgainWhenDroppedAgain) {
    Campaign campaign = EscortedCampaign();
    campaign.Missions[1].SetFlightId(6);
    BalancingState state;
    RecordingSink sink;
    DropMission(campaign, 1, DropReason::FlightSize, state, sink);
    EXPECT_THAT(state.DroppedEscortedFlights, ElementsAre(6, 6, 6));
    DropMission(campaign, 1, DropReason::SquadronBudget, state, sink);
    EXPECT_EQ(state.DroppedEscortedCount(), 6);
    EXPECT_THAT(state.UnescortedFlights, IsEmpty());
    EXPECT_THAT(campaign.MissionDropped, ElementsAre(0, kDropped, 0));
    // The step that took the flight out is the first one.
    EXPECT_THAT(state.dropReasons, ElementsAre(Pair(1, DropReason::FlightSize)));
}

TEST(DropMissionTest, ThePlayersOwnFlightIsDroppedWithTheMessage) {
    Campaign campaign = EscortedCampaign();
    BalancingState state;
    RecordingSink sink;
    DropMission(campaign, 0, DropReason::PlayerSquadronStaffing, state, sink);
    EXPECT_TRUE(campaign.IsDropped(0));
    EXPECT_TRUE(state.playerFlightDropped);
    EXPECT_THAT(sink.messages, ElementsAre("Tarvik failed: don't freak - happens sometimes.  "
                                           "Play without tarvik or make a new mission"));
}

}  // namespace
}  // namespace tarvik::test
