// Tests of the escort repair: renumbering, escorts of dropped flights, flights left waiting.
#include "massage/balancing/escort_repair.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "massage/balancing/escort_check.h"
#include "massage/balancing/mission_drop.h"
#include "massage/balancing/mission_renumbering.h"
#include "reference/campaign_codes.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"

namespace tarvik {
namespace {

using test::CampaignOf;
using test::EscortOf;
using test::Flight;
using test::RecordingSink;
using test::WithActions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using namespace waypoint_action;

MissionRecord Plain() {
    return WithActions(Flight(11, 0, 2), {Takeoff, Land});
}
MissionRecord Escorted() {
    return WithActions(Flight(11, 0, 2), {Takeoff, Rendevous, Land});
}
MissionRecord Escort(std::int32_t flightId) {
    return EscortOf(flightId, WithActions(Flight(12, 7, 2), {Takeoff, Land}));
}

std::vector<std::int32_t> FlightIds(const Campaign& campaign) {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        ids.push_back(campaign.IsDropped(i) ? -1 : campaign.Missions[i].FlightId());
    }
    return ids;
}

class EscortRepairTest : public ::testing::Test {
  protected:
    void DropThrough(std::initializer_list<std::int16_t> slots) {
        for (const std::int16_t m : slots) {
            DropMission(campaign, m, DropReason::FlightSize, state, sink);
        }
    }
    void RepairRenumberAndCheck() {
        repairs = RepairEscorts(campaign, state, sink);
        RenumberMissions(campaign);
        CheckEscorts(campaign, sink);
    }

    Campaign campaign;
    BalancingState state;
    RecordingSink sink;
    EscortRepairs repairs;
};

TEST_F(EscortRepairTest, TheFlightsThatStayAreRenumberedAndTheEscortFollowsItsFlight) {
    campaign = CampaignOf({Plain(), Plain(), Plain(), Plain(), Escort(5), Escorted()}, 3);
    DropThrough({2});
    RepairRenumberAndCheck();
    EXPECT_THAT(FlightIds(campaign), ElementsAre(0, 1, -1, 2, 3, 4));
    EXPECT_EQ(campaign.Missions[4].EscortedFlightId, 4);
    EXPECT_EQ(campaign.PlayerFlightId, 2);
    EXPECT_EQ(campaign.KeptMissionCount, 5);
    EXPECT_EQ(campaign.MissionCount(), 6);
    EXPECT_THAT(sink.messages, IsEmpty());
}

TEST_F(EscortRepairTest, AnEscortOfADroppedFlightIsDroppedOnlyWhenTheFlightHadARendevous) {
    // Escort 3 protects flight 1, which waits for it; escort 4 protects flight 2, which does not.
    campaign = CampaignOf({Plain(), Escorted(), Plain(), Escort(1), Escort(2), Plain()}, 0);
    DropThrough({1, 2});
    RepairRenumberAndCheck();
    EXPECT_THAT(campaign.MissionDropped, ElementsAre(0, kDropped, kDropped, kDropped, 0, 0));
    EXPECT_THAT(state.dropReasons,
                ElementsAre(Pair(1, DropReason::FlightSize), Pair(2, DropReason::FlightSize),
                            Pair(3, DropReason::EscortRepair)));
    EXPECT_EQ(repairs.escortsDropped, 1);
    // The count of dropped missions includes the protected flight itself.
    EXPECT_EQ(campaign.Missions[4].EscortedFlightId, 0);
    EXPECT_THAT(FlightIds(campaign), ElementsAre(0, -1, -1, -1, 1, 2));
    EXPECT_THAT(sink.messages,
                ElementsAre("Error: Number of escort missions does not match missions needing "
                            "escort"));
}

TEST_F(EscortRepairTest, AFlightWhoseEscortWasDroppedStopsWaitingForIt) {
    MissionRecord flight =
        WithActions(Flight(11, 0, 2), {Takeoff, Rendevous, Patrol, Rendevous, Land});
    campaign = CampaignOf({Plain(), flight, Escort(1)}, 0);
    DropThrough({2});
    RepairRenumberAndCheck();
    std::vector<std::uint8_t> actions;
    for (const WaypointRecord& waypoint : campaign.Missions[1].Waypoints) {
        actions.push_back(waypoint.Action);
    }
    EXPECT_THAT(std::vector(actions.begin(), actions.begin() + 6),
                ElementsAre(Takeoff, Navigate, Patrol, Navigate, Land, 0));
    EXPECT_EQ(repairs.flightsUnescorted, 1);
    EXPECT_EQ(repairs.escortsDropped, 0);
    EXPECT_THAT(sink.messages, IsEmpty());
}

TEST_F(EscortRepairTest, ADroppedFlightThatStopsWaitingIsNoRepair) {
    // Flight 1 and its escort are both dropped: its rendevous still becomes Navigate, but the
    // player sees no flight mended.
    campaign = CampaignOf({Plain(), Escorted(), Escort(1)}, 0);
    DropThrough({2, 1});
    RepairRenumberAndCheck();
    EXPECT_EQ(campaign.Missions[1].Waypoints[1].Action, Navigate);
    EXPECT_EQ(repairs.flightsUnescorted, 0);
    EXPECT_EQ(repairs.escortsDropped, 0);
}

TEST_F(EscortRepairTest, AFlightNumberThatNamesNoMissionChangesNothing) {
    campaign = CampaignOf({Escorted(), Plain(), Escort(42)}, 1);
    state.UnescortedFlights = {42};
    state.DroppedEscortedFlights = {7};
    test::Drop(campaign, {0});
    const Campaign before = campaign;
    repairs = RepairEscorts(campaign, state, sink);
    EXPECT_EQ(campaign, before);
    EXPECT_EQ(repairs.flightsUnescorted, 0);
    EXPECT_EQ(repairs.escortsDropped, 0);
}

TEST_F(EscortRepairTest, ThePlayersOwnEscortGoesWithItsFlightOncePerRendevous) {
    MissionRecord twice = WithActions(Flight(11, 0, 2), {Takeoff, Rendevous, Rendevous, Land});
    campaign = CampaignOf({Plain(), twice, Plain(), Escort(1)}, 3);
    DropThrough({1});
    RepairRenumberAndCheck();
    EXPECT_TRUE(campaign.IsDropped(3));
    EXPECT_TRUE(state.playerFlightDropped);
    EXPECT_EQ(campaign.PlayerFlightId, 3);
    EXPECT_EQ(campaign.KeptMissionCount, 2);
    EXPECT_THAT(state.DroppedEscortedFlights, ElementsAre(1, 1));
    EXPECT_EQ(sink.messages.size(), 2u);
    EXPECT_THAT(sink.messages, ::testing::Each(std::string(kPlayerFlightDroppedMessage)));
}

TEST_F(EscortRepairTest, TheHighestMissionWithTheFlightIdIsTheOneFound) {
    campaign = CampaignOf({Escorted(), Escorted(), Escort(5)}, 2);
    campaign.Missions[0].SetFlightId(1);
    state.UnescortedFlights = {1};
    RepairEscorts(campaign, state, sink);
    EXPECT_EQ(campaign.Missions[0].Waypoints[1].Action, Rendevous);
    EXPECT_EQ(campaign.Missions[1].Waypoints[1].Action, Navigate);
}

}  // namespace
}  // namespace tarvik
