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

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using namespace waypoint_action;

// Repairs a campaign after drops have separated escorts from the flights they protect. Dropping a
// mission notes the affected flight numbers in the balancing state; the repair then reads those
// lists, drops escorts that lost their flight and turns the rendevous waypoints of flights that
// lost their escort into Navigate. Renumbering comes after the repair, because the noted numbers
// are the old FlightIds. The escort check runs last and shows which mismatches remain.
MissionRecord Plain() {
    return WithActions(Flight(11, 0, 2), {Takeoff, Land});
}
MissionRecord Escorted() {
    return WithActions(Flight(11, 0, 2), {Takeoff, Rendevous, Land});
}
MissionRecord Escort(std::int32_t flightId) {
    return EscortOf(flightId, WithActions(Flight(12, 7, 2), {Takeoff, Land}));
}

// Puts -1 in the place of a dropped mission, so one list shows both the position and the new
// number of the missions that stay.
std::vector<std::int32_t> FlightIds(const Campaign& campaign) {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        ids.push_back(campaign.IsDropped(i) ? -1 : campaign.Missions[i].FlightId());
    }
    return ids;
}

class EscortRepairTest : public ::testing::Test {
  protected:
    // Uses DropMission rather than the Drop fixture, which sets just the flag: the repair depends
    // on the flight numbers that DropMission leaves in state_.
    void DropThrough(std::initializer_list<std::int16_t> slots) {
        for (const std::int16_t m : slots) {
            DropMission(campaign_, m, DropReason::FlightSize, state_, sink_);
        }
    }
    // The order matters: the repair looks flights up by the numbers they had when they were
    // dropped, and renumbering first would make those numbers point to other flights.
    void RepairRenumberAndCheck() {
        repairs_ = RepairEscorts(campaign_, state_, sink_);
        RenumberMissions(campaign_);
        CheckEscorts(campaign_, sink_);
    }

    Campaign campaign_;
    BalancingState state_;
    RecordingSink sink_;
    EscortRepairs repairs_;
};

// With mission 2 gone, the later numbers move down by one: the escorted flight 5 becomes 4 and the
// player's flight 3 becomes 2. The dropped record keeps its place in the vector, so MissionCount
// stays 6 while the kept count is 5.
TEST_F(EscortRepairTest, TheFlightsThatStayAreRenumberedAndTheEscortFollowsItsFlight) {
    campaign_ = CampaignOf({Plain(), Plain(), Plain(), Plain(), Escort(5), Escorted()}, 3);
    DropThrough({2});
    RepairRenumberAndCheck();
    EXPECT_THAT(FlightIds(campaign_), ElementsAre(0, 1, -1, 2, 3, 4));
    EXPECT_EQ(campaign_.Missions[4].EscortedFlightId, 4);
    EXPECT_EQ(campaign_.PlayerFlightId, 2);
    EXPECT_EQ(campaign_.KeptMissionCount, 5);
    EXPECT_EQ(campaign_.MissionCount(), 6);
    EXPECT_THAT(sink_.messages, IsEmpty());
}

TEST_F(EscortRepairTest, AnEscortOfADroppedFlightIsDroppedOnlyWhenTheFlightHadARendevous) {
    // Escort 3 protects flight 1, which waits for it; escort 4 protects flight 2, which does not.
    campaign_ = CampaignOf({Plain(), Escorted(), Plain(), Escort(1), Escort(2), Plain()}, 0);
    DropThrough({1, 2});
    RepairRenumberAndCheck();
    EXPECT_THAT(campaign_.MissionDropped, ElementsAre(0, kDropped, kDropped, kDropped, 0, 0));
    EXPECT_THAT(state_.dropReasons,
                ElementsAre(Pair(1, DropReason::FlightSize), Pair(2, DropReason::FlightSize),
                            Pair(3, DropReason::EscortRepair)));
    EXPECT_EQ(repairs_.escortsDropped, 1);
    // The count of dropped missions includes the protected flight itself.
    EXPECT_EQ(campaign_.Missions[4].EscortedFlightId, 0);
    // Three missions are dropped, so flights 4 and 5 become 1 and 2. Escort 4 stays although its
    // flight is gone, which leaves one escort against no rendevous and causes the message below.
    EXPECT_THAT(FlightIds(campaign_), ElementsAre(0, -1, -1, -1, 1, 2));
    EXPECT_THAT(sink_.messages,
                ElementsAre("Error: Number of escort missions does not match missions needing "
                            "escort"));
}

TEST_F(EscortRepairTest, AFlightWhoseEscortWasDroppedStopsWaitingForIt) {
    MissionRecord flight =
        WithActions(Flight(11, 0, 2), {Takeoff, Rendevous, Patrol, Rendevous, Land});
    campaign_ = CampaignOf({Plain(), flight, Escort(1)}, 0);
    DropThrough({2});
    RepairRenumberAndCheck();
    std::vector<std::uint8_t> actions;
    for (const WaypointRecord& waypoint : campaign_.Missions[1].Waypoints) {
        actions.push_back(waypoint.Action);
    }
    // Both rendevous waypoints change and Patrol between them does not. The sixth entry lies past
    // the five waypoints and stays 0.
    EXPECT_THAT(std::vector(actions.begin(), actions.begin() + 6),
                ElementsAre(Takeoff, Navigate, Patrol, Navigate, Land, 0));
    // Counts flights, not waypoints: two changed waypoints are one repair.
    EXPECT_EQ(repairs_.flightsUnescorted, 1);
    EXPECT_EQ(repairs_.escortsDropped, 0);
    EXPECT_THAT(sink_.messages, IsEmpty());
}

TEST_F(EscortRepairTest, ADroppedFlightThatStopsWaitingIsNoRepair) {
    // Flight 1 and its escort are both dropped: its rendevous still becomes Navigate, but the
    // player sees no flight mended.
    campaign_ = CampaignOf({Plain(), Escorted(), Escort(1)}, 0);
    // The escort goes first, while its flight is still in the campaign, so the flight is noted as
    // waiting before it is dropped too.
    DropThrough({2, 1});
    RepairRenumberAndCheck();
    EXPECT_EQ(campaign_.Missions[1].Waypoints[1].Action, Navigate);
    EXPECT_EQ(repairs_.flightsUnescorted, 0);
    EXPECT_EQ(repairs_.escortsDropped, 0);
}

TEST_F(EscortRepairTest, AFlightNumberThatNamesNoMissionChangesNothing) {
    campaign_ = CampaignOf({Escorted(), Plain(), Escort(42)}, 1);
    // The lists are filled by hand: no mission has number 42, and no escort protects flight 7.
    // Mission 0 is flagged as dropped but stands in neither list, so its rendevous must stay.
    state_.UnescortedFlights = {42};
    state_.DroppedEscortedFlights = {7};
    Drop(campaign_, {0});
    const Campaign before = campaign_;
    repairs_ = RepairEscorts(campaign_, state_, sink_);
    EXPECT_EQ(campaign_, before);
    EXPECT_EQ(repairs_.flightsUnescorted, 0);
    EXPECT_EQ(repairs_.escortsDropped, 0);
}

// Each of the two rendevous notes flight 1 once, so the player's escort is dropped twice and the
// message appears twice. The kept count is still 2, for missions 0 and 2, and PlayerFlightId keeps
// its old value because that flight no longer gets a new number.
TEST_F(EscortRepairTest, ThePlayersOwnEscortGoesWithItsFlightOncePerRendevous) {
    MissionRecord twice = WithActions(Flight(11, 0, 2), {Takeoff, Rendevous, Rendevous, Land});
    campaign_ = CampaignOf({Plain(), twice, Plain(), Escort(1)}, 3);
    DropThrough({1});
    RepairRenumberAndCheck();
    EXPECT_TRUE(campaign_.IsDropped(3));
    EXPECT_TRUE(state_.playerFlightDropped);
    EXPECT_EQ(campaign_.PlayerFlightId, 3);
    EXPECT_EQ(campaign_.KeptMissionCount, 2);
    EXPECT_THAT(state_.DroppedEscortedFlights, ElementsAre(1, 1));
    EXPECT_EQ(sink_.messages.size(), 2u);
    EXPECT_THAT(sink_.messages, ::testing::Each(std::string(kPlayerFlightDroppedMessage)));
}

TEST_F(EscortRepairTest, TheHighestMissionWithTheFlightIdIsTheOneFound) {
    campaign_ = CampaignOf({Escorted(), Escorted(), Escort(5)}, 2);
    // Set after CampaignOf, which numbers by position, to give missions 0 and 1 the same FlightId.
    // The search must settle on mission 1.
    campaign_.Missions[0].SetFlightId(1);
    state_.UnescortedFlights = {1};
    RepairEscorts(campaign_, state_, sink_);
    EXPECT_EQ(campaign_.Missions[0].Waypoints[1].Action, Rendevous);
    EXPECT_EQ(campaign_.Missions[1].Waypoints[1].Action, Navigate);
}

}  // namespace
}  // namespace tarvik::test
