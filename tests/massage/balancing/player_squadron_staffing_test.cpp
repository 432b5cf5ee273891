// Tests of the player's squadron's staffing: the pool, pilot 191, drops and sizes.
#include "massage/balancing/player_squadron_staffing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"
#include "support/reference_fixtures.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr std::int32_t kSquadron = 11;  // nation 1
constexpr std::int32_t kOwnType = 1;
constexpr std::int32_t kOtherType = 2;

// The player's squadron flies missions 0 (the player's own) and 1; a fresh campaign of other
// squadrons' flights would not change what the pass does.
class StaffPlayerSquadronTest : public ::testing::Test {
  protected:
    void Staff(std::vector<MissionRecord> missions, std::vector<float> draws,
               std::vector<std::int16_t> squadFlights = {0, 1}) {
        campaign_ = CampaignOf(std::move(missions), 0);
        state_.PlayerSquadFlights = std::move(squadFlights);
        ScriptedSequence random(std::move(draws));
        StaffPlayerSquadron(campaign_, reference_, random, state_, sink_);
        EXPECT_EQ(random.Left(), 0u) << "fewer draws than scripted";
    }

    ReferenceData reference_ = BalancingReference();
    Campaign campaign_;
    BalancingState state_;
    RecordingSink sink_;
};

TEST_F(StaffPlayerSquadronTest, RefillsFromTheEndOfThePoolAndShrinksToWhatIsLeft) {
    SetPlaneRange(reference_, kOwnType, 3, 3);
    SetPlaneRange(reference_, kOtherType, 1, 1);
    Staff({WithPilots(Flight(kSquadron, kOwnType, 0), {1, 2}, 20),
           WithPilots(Flight(kSquadron, kOtherType, 0), {3, 4}, 21)},
          {0.0f, 0.0f, 0.2f});

    // The player's flight takes the last pilot of the last flight; one pilot is then left for
    // a flight drawn at two, which is not below its MinPlanes of 1.
    const MissionRecord& own = campaign_.Missions[0];
    EXPECT_EQ(own.NumAircraft(), 3);
    EXPECT_THAT(PilotIds(own, 4), ElementsAre(1, 2, 4, -1));
    EXPECT_THAT(PlaneTypes(own, 4), ElementsAre(20, 20, 21, -1));
    const MissionRecord& other = campaign_.Missions[1];
    EXPECT_EQ(other.NumAircraft(), 1);
    EXPECT_THAT(PilotIds(other, 3), ElementsAre(3, -1, -1));
    EXPECT_THAT(PlaneTypes(other, 3), ElementsAre(21, -1, -1));
    EXPECT_THAT(std::vector(other.SlotExtras.begin(), other.SlotExtras.begin() + 3),
                ElementsAre(1, -1, -1));
    EXPECT_THAT(campaign_.MissionDropped, ElementsAre(0, 0));
}

TEST_F(StaffPlayerSquadronTest, Pilot191MovesIntoTheLastSlotAndAShortPoolDropsTheNextFlight) {
    SetPlaneRange(reference_, kOwnType, 2, 2);
    SetPlaneRange(reference_, kOtherType, 2, 2);
    MissionRecord own = WithPilots(Flight(kSquadron, kOwnType, 0), {1, 2, 3, 191}, 20);
    own.PlaneTypes[3] = 24;
    Staff({own, Flight(kSquadron, kOtherType, 0)}, {0.0f, 0.0f});

    EXPECT_THAT(PilotIds(campaign_.Missions[0], 5), ElementsAre(1, 191, -1, -1, -1));
    EXPECT_THAT(PlaneTypes(campaign_.Missions[0], 5), ElementsAre(20, 24, -1, -1, -1));
    // Four pilots, two flown and pilot 191 counted again: one left for a flight of at least
    // two. It is dropped with its drawn size and draws no second number.
    EXPECT_THAT(campaign_.MissionDropped, ElementsAre(0, kDropped));
    EXPECT_THAT(state_.dropReasons, ElementsAre(Pair(1, DropReason::PlayerSquadronStaffing)));
    EXPECT_EQ(campaign_.Missions[1].NumAircraft(), 2);
    EXPECT_THAT(PilotIds(campaign_.Missions[1], 2), ElementsAre(-1, -1));
    EXPECT_THAT(sink_.messages, IsEmpty());
}

TEST_F(StaffPlayerSquadronTest, Pilot191KeepsTheOnePlaneOfAFlightCutToOne) {
    SetPlaneRange(reference_, kOwnType, 3, 3);
    SetPlaneRange(reference_, kOtherType, 1, 1);
    MissionRecord other = WithPilots(Flight(kSquadron, kOtherType, 0), {3, 191}, 21);
    other.PlaneTypes[1] = 24;
    Staff({WithPilots(Flight(kSquadron, kOwnType, 0), {1, 2}, 20), other}, {0.0f, 0.0f, 0.2f});

    // The player's flight refills its third slot with the last pilot of the pool, pilot 191
    // counted again; the one pilot left makes the next flight one plane, flown by pilot 191.
    EXPECT_THAT(PilotIds(campaign_.Missions[0], 4), ElementsAre(1, 2, 191, -1));
    EXPECT_EQ(campaign_.Missions[1].NumAircraft(), 1);
    EXPECT_THAT(PilotIds(campaign_.Missions[1], 3), ElementsAre(191, -1, -1));
    EXPECT_THAT(PlaneTypes(campaign_.Missions[1], 3), ElementsAre(24, -1, -1));
    EXPECT_THAT(campaign_.MissionDropped, ElementsAre(0, 0));
}

TEST_F(StaffPlayerSquadronTest, ThePlayersFlightTakesTheWholePoolEvenBelowMinPlanes) {
    SetPlaneRange(reference_, kOwnType, 3, 3);
    Staff({WithPilots(Flight(kSquadron, kOwnType, 0), {5}, 20)}, {0.0f}, {0});
    EXPECT_EQ(campaign_.Missions[0].NumAircraft(), 1);
    EXPECT_THAT(PilotIds(campaign_.Missions[0], 2), ElementsAre(5, -1));
    EXPECT_FALSE(campaign_.IsDropped(0));
    EXPECT_THAT(sink_.messages, IsEmpty());
}

// A squadron without a single pilot has nothing to staff its flights from: the player's flight
// stays as it was read instead of going out with no planes, and the next flight is dropped.
TEST_F(StaffPlayerSquadronTest, ThePlayersFlightKeepsItsPlanesWhenTheSquadronHasNoPilot) {
    SetPlaneRange(reference_, kOwnType, 3, 3);
    SetPlaneRange(reference_, kOtherType, 2, 2);
    MissionRecord own = Flight(kSquadron, kOwnType, 4, 20);
    own.PlaneTypes[3] = 24;
    Staff({own, Flight(kSquadron, kOtherType, 2, 21)}, {0.0f, 0.0f});

    EXPECT_EQ(campaign_.Missions[0].NumAircraft(), 4);
    EXPECT_THAT(PlaneTypes(campaign_.Missions[0], 5), ElementsAre(20, 20, 20, 24, -1));
    EXPECT_EQ(campaign_.Missions[0], own) << "the player's flight changed";
    EXPECT_THAT(campaign_.MissionDropped, ElementsAre(0, kDropped));
    EXPECT_THAT(sink_.messages, IsEmpty());
}

struct SecondDrawCase {
    const char* name;
    float r2;
    bool dropped;
};

// WithParamInterface is mixed in because the fixture already derives from ::testing::Test;
// TestWithParam would add a second Test base.
class StaffingDropTest : public StaffPlayerSquadronTest,
                         public ::testing::WithParamInterface<SecondDrawCase> {};

TEST_P(StaffingDropTest, DropsAboveTheOddsAndKeepsTheSlotsItGave) {
    SetPlaneRange(reference_, kOwnType, 2, 2);
    SetPlaneRange(reference_, kOtherType, 2, 2);
    MissionRecord other = WithPilots(Flight(kSquadron, kOtherType, 0), {3, 4, 5}, 21);
    other.PilotIds[1] = kEmptySlot;
    other.PlaneTypes[1] = kEmptySlot;
    Staff(
        {WithPilots(Flight(kSquadron, kOwnType, 0), {1, 2}, 20), WithActions(other, {11, 10, 12})},
        {0.0f, 0.0f, GetParam().r2});

    EXPECT_EQ(campaign_.IsDropped(1), GetParam().dropped);
    EXPECT_EQ(state_.DroppedEscortedCount(), GetParam().dropped ? 1 : 0);
    const MissionDropReasons expectedReasons =
        GetParam().dropped ? MissionDropReasons{{1, DropReason::PlayerSquadronStaffing}}
                           : MissionDropReasons{};
    EXPECT_EQ(state_.dropReasons, expectedReasons);
    EXPECT_THAT(PilotIds(campaign_.Missions[1], 4), ElementsAre(3, 5, -1, -1));
}

INSTANTIATE_TEST_SUITE_P(SecondDraw, StaffingDropTest,
                         ::testing::Values(SecondDrawCase{"AboveOddsDrops", 0.9f, true},
                                           SecondDrawCase{"AtOddsStays", 0.5f, false},
                                           SecondDrawCase{"BelowOddsStays", 0.1f, false}),
                         CaseName());

TEST_F(StaffPlayerSquadronTest, AnEmptyPlayersSlotIsSkipped) {
    SetPlaneRange(reference_, kOtherType, 2, 2);
    Staff({Flight(30, kOtherType, 4), WithPilots(Flight(kSquadron, kOtherType, 0), {1, 2, 3})},
          {0.0f, 0.2f}, {kNoMission, 1});
    EXPECT_EQ(campaign_.Missions[1].NumAircraft(), 2);
    EXPECT_THAT(PilotIds(campaign_.Missions[1], 3), ElementsAre(1, 2, -1));
    EXPECT_EQ(campaign_.Missions[0].NumAircraft(), 4);
}

TEST_F(StaffPlayerSquadronTest, Pilot191BeyondASizeOfZeroLeavesNoTrace) {
    SetPlaneRange(reference_, kOwnType, 3, 3);
    SetPlaneRange(reference_, kOtherType, 0, 0);
    Staff({WithPilots(Flight(kSquadron, kOwnType, 0), {1, 2}, 20),
           WithPilots(Flight(kSquadron, kOtherType, 0), {191}, 21)},
          {0.0f, 0.0f, 0.2f});

    const MissionRecord& other = campaign_.Missions[1];
    EXPECT_EQ(other.NumAircraft(), 0);
    EXPECT_THAT(PilotIds(other), ::testing::Each(-1));
    EXPECT_THAT(PlaneTypes(other), ::testing::Each(-1));
    // The slot that is never stored stays as read.
    EXPECT_EQ(other.PilotIds[12], 0);
    EXPECT_EQ(other.PlaneTypes[12], 0);
    EXPECT_EQ(other.SlotExtras[12], 0);
}

struct OwnSizeCase {
    const char* name;
    std::int32_t squadron;  // 50 is missing from the roster
    double factor;          // FlightSizeFactor of nation 1
    std::int16_t planes;    // MinPlanes = MaxPlanes
    std::int32_t expected;
};

class StaffingSizeTest : public StaffPlayerSquadronTest,
                         public ::testing::WithParamInterface<OwnSizeCase> {};

TEST_P(StaffingSizeTest, ScalesEveryClassAndStaysWithinTheStoredSlots) {
    const OwnSizeCase& c = GetParam();
    SetPlaneRange(reference_, kOwnType, c.planes, c.planes);
    reference_.setup.PeriodTable[0].FlightSizeFactor[1] = c.factor;
    Staff({WithPilots(Flight(c.squadron, kOwnType, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3)},
          {0.0f}, {0});
    const MissionRecord& own = campaign_.Missions[0];
    EXPECT_EQ(own.NumAircraft(), c.expected);
    for (int s = 0; s < kStoredPlaneSlots; ++s) {
        EXPECT_EQ(own.PilotIds[static_cast<std::size_t>(s)], s < c.expected ? s + 1 : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StaffingSizeTest,
    ::testing::Values(OwnSizeCase{"ClassThreeIsScaledToo", kSquadron, 0.5, 8, 4},
                      OwnSizeCase{"AtLeastTwo", kSquadron, 0.1, 5, 2},
                      OwnSizeCase{"AboveTwelveBecomesTwelve", kSquadron, 2.0, 7, 12},
                      OwnSizeCase{"MissingSquadronIsNationZero", 50, 1.0, 12, 9}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
