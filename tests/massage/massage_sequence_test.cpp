// Tests of the massage sequence: the eight steps on a small campaign, the player's flight dropped.
#include "massage/massage_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "massage/balancing/mission_drop.h"
#include "reference/campaign_codes.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"
#include "support/reference_fixtures.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;

using namespace waypoint_action;
// No formation choice expected in these tests has this value, so a waypoint that still holds it
// was not written.
constexpr std::uint8_t kFormationBefore = 200;

// No mission type changes altitudes; Bomb 2..6 planes, Recon 1..3, Attack 1..4, CAP 2..8,
// Escort 2..6, Offensive Patrol 4..8. Class 3 Bombers become Recon below a draw of 0.5; CAP of
// nation 2 always becomes an Offensive Patrol.
ReferenceData SequenceReference() {
    ReferenceData reference = BalancingReference();
    SetPlaneRange(reference, 0, 2, 6);
    SetPlaneRange(reference, 1, 1, 3);
    SetPlaneRange(reference, 2, 1, 4);
    SetPlaneRange(reference, 4, 2, 8);
    SetPlaneRange(reference, 7, 2, 6);
    SetPlaneRange(reference, 12, 4, 8);
    reference.setup.RetypeOdds[0] = {0.5, 0.25, 0.25};
    reference.setup.PatrolOdds[4].Odds[2] = 1.0;
    return reference;
}

Campaign CampaignOf(std::vector<MissionRecord> missions, std::int32_t playerFlightId) {
    for (MissionRecord& mission : missions) {
        for (WaypointRecord& waypoint : mission.Waypoints) {
            waypoint.Formation = kFormationBefore;
        }
    }
    Campaign campaign = test::CampaignOf(std::move(missions), playerFlightId);
    campaign.values.FrontDirection = 5;  // no Offensive Patrol is moved
    return campaign;
}

std::vector<std::uint8_t> Actions(const MissionRecord& mission) {
    std::vector<std::uint8_t> actions;
    // Stops at WaypointCount because Waypoints can hold more entries than the flight uses.
    for (std::int32_t w = 0; w < mission.WaypointCount(); ++w) {
        actions.push_back(mission.Waypoints[static_cast<std::size_t>(w)].Action);
    }
    return actions;
}

std::vector<std::uint8_t> Formations(const MissionRecord& mission) {
    std::vector<std::uint8_t> formations;
    for (std::int32_t w = 0; w < mission.WaypointCount(); ++w) {
        formations.push_back(mission.Waypoints[static_cast<std::size_t>(w)].Formation);
    }
    return formations;
}

// Ten flights. 0 and 1 are the player's squadron 11; 2, 4 and 8 are of squadron 12 (nation
// 2); 3, 7 and 9 escort 2, 6 and 8 for squadron 13; 5 is a class-3 bomber of nation 0 and 6 a
// bomber of a squadron missing from the roster.
Campaign SmallCampaign() {
    MissionRecord own = WithPilots(Flight(11, 2, 0), {1, 2});
    MissionRecord second = WithPilots(Flight(11, 2, 0), {4, 191, 5});
    // Distinct plane types show later which plane moved: pilot 5 brings type 8 into the player's
    // flight, and pilot 191 keeps type 7.
    second.PlaneTypes = {0, 7, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
    MissionRecord patrol = WithActions(Flight(12, 4, 4), {Takeoff, Navigate, Land});
    patrol.SetFlightType(2);
    MissionRecord attack = WithActions(Flight(12, 2, 4), {Takeoff, 3, Land});
    attack.SetTarget(5);
    return CampaignOf({WithActions(own, {Takeoff, Navigate, Land}),
                       WithActions(second, {Takeoff, Navigate, Land}),
                       WithActions(Flight(12, 0, 4), {Takeoff, Rendevous, Patrol, Land}),
                       EscortOf(2, WithActions(Flight(13, 7, 4), {Takeoff, 2, Land})), patrol,
                       WithActions(Flight(10, 0, 3, 3), {Takeoff, Patrol, Land}),
                       WithActions(Flight(20, 0, 3), {Takeoff, Rendevous, Land}),
                       EscortOf(6, WithActions(Flight(13, 7, 2), {Takeoff, 2, Land})), attack,
                       EscortOf(8, WithActions(Flight(13, 7, 2), {Takeoff, 2, Land}))},
                      0);
}

// Flight 5's 0.1 is below the 0.5 in RetypeOdds and makes it a Recon. The three groups hold 11 +
// 16 + 3 = 30 numbers; a flight added to the campaign needs its own draws inserted at the matching
// place in each group it takes part in.
const std::vector<float> kSmallCampaignDraws = {
    // Retyping: one Offensive Patrol draw per flight; flight 5 first draws for its class.
    0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.1f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f,
    // Flight sizes, r and r2 for flights 2 to 9: flights 2 and 7 are dropped.
    0.5f, 0.1f, 0.0f, 0.9f, 0.5f, 0.9f, 0.25f, 0.0f, 0.99f, 0.7f, 0.0f, 0.2f, 0.7f, 0.6f, 0.0f,
    0.9f,
    // The player's squadron: r for flight 0, r and r2 for flight 1.
    0.6f, 0.0f, 0.3f};

TEST(RunMassageTest, RunsTheEightStepsOverASmallCampaign) {
    Campaign campaign = SmallCampaign();
    ScriptedSequence random(kSmallCampaignDraws);
    RecordingSink sink;
    const MassageOutcome outcome = RunMassage(campaign, SequenceReference(), random, sink);

    EXPECT_EQ(random.Taken(), 30u);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_THAT(sink.messages,
                ElementsAre("Error: Number of escort missions does not match missions needing "
                            "escort"));

    // Bomber 2 was dropped at random and took its escort 3 with it; escort 7 was dropped and
    // its bomber 6 flies on alone.
    EXPECT_THAT(campaign.MissionDropped, ElementsAre(0, 0, -1, -1, 0, 0, 0, -1, 0, 0));
    EXPECT_THAT(outcome.dropReasons,
                ElementsAre(Pair(2, DropReason::FlightSize), Pair(3, DropReason::EscortRepair),
                            Pair(7, DropReason::FlightSize)));
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> sizes;
    for (const MissionRecord& mission : campaign.Missions) {
        ids.push_back(mission.FlightId());
        sizes.push_back(mission.NumAircraft());
    }
    EXPECT_THAT(ids, ElementsAre(0, 1, 2, 3, 2, 3, 4, 7, 5, 6));
    EXPECT_THAT(sizes, ElementsAre(3, 2, 4, 2, 6, 2, 6, 2, 2, 2));
    EXPECT_EQ(campaign.PlayerFlightId, 0);
    EXPECT_EQ(campaign.KeptMissionCount, 7);
    EXPECT_EQ(campaign.Missions[3].EscortedFlightId, 1);
    EXPECT_EQ(campaign.Missions[7].EscortedFlightId, 4);
    EXPECT_EQ(campaign.Missions[9].EscortedFlightId, 5);

    // The player's flight took the last pilot of the pool; pilot 191 stayed in flight 1.
    EXPECT_THAT(PilotIds(campaign.Missions[0], 4), ElementsAre(1, 2, 5, -1));
    EXPECT_THAT(PlaneTypes(campaign.Missions[0], 4), ElementsAre(0, 0, 8, -1));
    EXPECT_THAT(PilotIds(campaign.Missions[1], 4), ElementsAre(4, 191, -1, -1));
    EXPECT_THAT(PlaneTypes(campaign.Missions[1], 4), ElementsAre(0, 7, -1, -1));
    // Flight 8 was cut to what was left of its squadron's twelve planes.
    EXPECT_THAT(PlaneTypes(campaign.Missions[8], 4), ElementsAre(0, 0, -1, -1));
    EXPECT_THAT(PlaneTypes(campaign.Missions[5], 4), ElementsAre(3, 3, -1, -1));

    EXPECT_EQ(campaign.Missions[4].MissionType(), 12);
    EXPECT_EQ(campaign.Missions[5].MissionType(), 1);
    EXPECT_THAT(Actions(campaign.Missions[2]), ElementsAre(Takeoff, Rendevous, 3, Land));
    EXPECT_THAT(Actions(campaign.Missions[5]), ElementsAre(Takeoff, 13, Land));
    EXPECT_THAT(Actions(campaign.Missions[6]), ElementsAre(Takeoff, Navigate, Land));

    const std::vector<std::vector<std::uint8_t>> formations = {
        {9, 2, 9}, {9, 1, 9}, {200, 200, 200, 200}, {200, 200, 200}, {9, 5, 9},
        {9, 1, 9}, {9, 8, 9}, {200, 200, 200},      {9, 16, 9},      {9, 15, 9}};
    for (std::size_t i = 0; i < formations.size(); ++i) {
        EXPECT_THAT(Formations(campaign.Missions[i]), ElementsAreArray(formations[i]))
            << "mission " << i;
    }

    EXPECT_TRUE(outcome.mayWrite);
    EXPECT_EQ(outcome.flightsRead, 10);
    EXPECT_EQ(outcome.flightsKept, 7);
    EXPECT_EQ(outcome.flightsDropped, 3);
    EXPECT_EQ(outcome.retyped, 2);
    EXPECT_EQ(outcome.offensivePatrols, 1);
    EXPECT_EQ(outcome.escortsRepaired, 2);
}

TEST(RunMassageTest, DroppingThePlayersOwnFlightForbidsWriting) {
    // The player escorts bomber 1, which is dropped at random.
    Campaign campaign = CampaignOf(
        {EscortOf(1, WithPilots(WithActions(Flight(11, 7, 0), {Takeoff, 2, Land}), {1, 2})),
         WithActions(Flight(12, 0, 2), {Takeoff, Rendevous, Land})},
        0);
    ScriptedSequence random({0.9f, 0.9f, 0.0f, 0.1f, 0.0f});
    RecordingSink sink;
    const MassageOutcome outcome = RunMassage(campaign, SequenceReference(), random, sink);

    EXPECT_EQ(random.Left(), 0u);
    EXPECT_THAT(sink.messages, ElementsAre(kPlayerFlightDroppedMessage));
    EXPECT_THAT(campaign.MissionDropped, ElementsAre(-1, -1));
    EXPECT_THAT(outcome.dropReasons,
                ElementsAre(Pair(0, DropReason::EscortRepair), Pair(1, DropReason::FlightSize)));
    EXPECT_EQ(campaign.PlayerFlightId, 0);
    EXPECT_EQ(campaign.KeptMissionCount, 0);
    EXPECT_FALSE(outcome.mayWrite);
    EXPECT_EQ(outcome.flightsKept, 0);
    EXPECT_EQ(outcome.flightsDropped, 2);
    EXPECT_EQ(outcome.escortsRepaired, 1);
}

TEST(RunMassageTest, AnEmptyCampaignDrawsNothing) {
    Campaign campaign = CampaignOf({}, 0);
    ScriptedSequence random({});
    RecordingSink sink;
    const MassageOutcome outcome = RunMassage(campaign, SequenceReference(), random, sink);
    EXPECT_THAT(sink.messages, IsEmpty());
    EXPECT_EQ(campaign.KeptMissionCount, 0);
    EXPECT_TRUE(outcome.mayWrite);
    EXPECT_EQ(outcome.flightsRead, 0);
    EXPECT_EQ(outcome.flightsKept, 0);
}

}  // namespace
}  // namespace tarvik::test
