// Tests of the flight size check: draws, sizes out of range, drops, the player's squadron.
#include "massage/balancing/flight_size_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "massage/balancing/plane_count_error.h"
#include "support/case_name.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"
#include "support/reference_fixtures.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;

// Checks how CheckFlightSize sets the number of planes of a flight and decides whether to drop it.
// A first draw picks a size from the mission type's range; classes other than 3 are then scaled by
// the nation's factor and raised to at least 2. A size outside 1 to 12 throws before the second
// draw, which otherwise decides on the drop. Flights of the player's squadron take no draws and
// are just recorded in the balancing state, which is shared from call to call.
constexpr std::int32_t kPlayerSquadron = 99;
constexpr std::int32_t kType = 5;
// This and the next constant are passed as aircraft types, so the cases hold as long as the
// reference data gives aircraft 0 class 0 and aircraft 3 class 3.
constexpr std::int32_t kClass0 = 0;
constexpr std::int32_t kClass3 = 3;

struct SizeCase {
    const char* name;
    std::int16_t lo;
    std::int16_t hi;
    float r;
    std::int32_t aircraft;
    std::int32_t squadron;  // 10 + nation; 50 is missing from the roster
    double factor;          // FlightSizeFactor of the squadron's nation
    std::int32_t expected;
};

class FlightSizeTest : public ::testing::TestWithParam<SizeCase> {
  protected:
    // Mission 0 is the player's own flight; the flight under test is mission 1.
    void Run(const SizeCase& c, float r2) {
        reference_ = BalancingReference();
        SetPlaneRange(reference_, kType, c.lo, c.hi);
        // A squadron missing from the roster counts as nation 0, so the factor must go into the
        // column of the nation found here, not one worked out from the squadron number.
        const std::int16_t nation = reference_.roster.NationOrZero(c.squadron);
        reference_.setup.PeriodTable[0].FlightSizeFactor[static_cast<std::size_t>(nation)] =
            c.factor;
        // The flight under test starts with 12 planes, so a smaller size has to empty slots.
        // Mission 0 belongs to squadron 99, which keeps mission 1 out of the player's squadron.
        campaign_ = CampaignOf(
            {Flight(kPlayerSquadron, kType, 4), Flight(c.squadron, kType, 12, c.aircraft)}, 0);
        ScriptedSequence random({c.r, r2});
        CheckFlightSize(campaign_, 1, reference_, random, state_, sink_);
        draws_ = random.Taken();
    }

    ReferenceData reference_;
    Campaign campaign_;
    BalancingState state_;
    RecordingSink sink_;
    std::size_t draws_ = 0;
};

TEST_P(FlightSizeTest, DrawsTheSizeAndThenTheDropNumber) {
    const SizeCase& c = GetParam();
    // 0.99 lies well above the drop odds, so the flight stays and its size can be compared.
    Run(c, 0.99f);
    const MissionRecord& flight = campaign_.Missions[1];
    EXPECT_EQ(flight.NumAircraft(), c.expected);
    for (int s = 0; s < kStoredPlaneSlots; ++s) {
        EXPECT_EQ(flight.PlaneTypes[static_cast<std::size_t>(s)],
                  s < c.expected ? c.aircraft : kEmptySlot)
            << "slot " << s + 1;
    }
    // Class 3 takes the second draw as well, although it cannot be dropped. Skipping it would
    // shift the numbers that later flights receive.
    EXPECT_EQ(draws_, 2u);
    EXPECT_FALSE(campaign_.IsDropped(1));
}

// The size is lo + r * (hi - lo), with halves rounded to even: 1 + 0.5 * 3 = 2.5 gives 2, and 2 +
// 0.5 * 3 = 3.5 gives 4. Scaling rounds the same way, so 3 * 1.5 = 4.5 gives 4, while 5 * 0.1 is
// raised to 2. Nation 0 is cut from 12 to 9.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FlightSizeTest,
    ::testing::Values(SizeCase{"HalfGoesDownToEven", 1, 4, 0.5f, kClass3, 11, 1.0, 2},
                      SizeCase{"HalfGoesUpToEven", 2, 5, 0.5f, kClass3, 11, 1.0, 4},
                      SizeCase{"ZeroFactorGivesTwo", 3, 8, 0.7f, kClass0, 14, 0.0, 2},
                      SizeCase{"ScaledSizeIsRoundedToEven", 3, 3, 0.0f, kClass0, 11, 1.5, 4},
                      SizeCase{"ScaledSizeIsAtLeastTwo", 5, 5, 0.0f, kClass0, 11, 0.1, 2},
                      SizeCase{"ClassThreeIsNotScaled", 5, 5, 0.0f, kClass3, 11, 0.1, 5},
                      SizeCase{"NationZeroIsCappedAtNine", 12, 12, 0.0f, kClass3, 10, 1.0, 9},
                      SizeCase{"MissingSquadronIsNationZero", 12, 12, 0.0f, kClass0, 50, 1.0, 9},
                      SizeCase{"OtherNationsKeepTwelve", 12, 12, 0.0f, kClass0, 12, 1.0, 12},
                      SizeCase{"ClassThreeMayFlyAlone", 1, 1, 0.3f, kClass3, 11, 1.0, 1}),
    CaseName());

class PlaneCountTest : public FlightSizeTest {};

TEST_P(PlaneCountTest, NamesTheFlightAndStopsBeforeTheSecondDraw) {
    const SizeCase& c = GetParam();
    reference_ = BalancingReference();
    SetPlaneRange(reference_, kType, c.lo, c.hi);
    reference_.setup.PeriodTable[0].FlightSizeFactor[1] = c.factor;
    campaign_ = CampaignOf({Flight(kPlayerSquadron, kType, 4), Flight(c.squadron, kType, 3)}, 0);
    // The class comes from the first plane slot; the other two planes are still aircraft 0. If
    // class 0 were used, the empty range would be raised to 2 and nothing would be thrown.
    campaign_.Missions[1].PlaneTypes[0] = c.aircraft;
    // 37 differs from the mission's position 1, so the message shows that it names the FlightId.
    // It is set after CampaignOf, which would overwrite it.
    campaign_.Missions[1].SetFlightId(37);
    ScriptedSequence random({c.r});
    EXPECT_THAT([&] { CheckFlightSize(campaign_, 1, reference_, random, state_, sink_); },
                ::testing::ThrowsMessage<PlaneCountError>("Invalid number of planes for flight37"));
    EXPECT_EQ(random.Taken(), 1u);
}

// Class 3 has no lower limit of 2, so a range of 0 to 0 stays 0 and fails. In the last case 7 is
// within the limits, but 7 * 2.0 = 14 is not.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, PlaneCountTest,
    ::testing::Values(SizeCase{"EmptyRangeOfClassThree", 0, 0, 0.5f, kClass3, 11, 1.0, 0},
                      SizeCase{"RangeAboveTwelve", 13, 13, 0.0f, kClass3, 11, 1.0, 13},
                      SizeCase{"FactorScalesPastTwelve", 7, 7, 0.0f, kClass0, 11, 2.0, 14}),
    CaseName());

struct DropCase {
    const char* name;
    std::int32_t aircraft;
    float r2;
    bool dropped;
};

class RandomDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(RandomDropTest, DropsScaledClassesBelowTheOdds) {
    const DropCase& c = GetParam();
    ReferenceData reference = BalancingReference();
    // With equal bounds the first draw cannot change the size, so the outcome depends on the
    // second draw and the class.
    SetPlaneRange(reference, kType, 3, 3);
    Campaign campaign = CampaignOf({Flight(kPlayerSquadron, kType, 4),
                                    WithActions(Flight(11, kType, 3, c.aircraft), {0, 10, 3, 10})},
                                   0);
    BalancingState state;
    RecordingSink sink;
    ScriptedSequence random({0.5f, c.r2});
    CheckFlightSize(campaign, 1, reference, random, state, sink);
    EXPECT_EQ(campaign.IsDropped(1), c.dropped);
    // The flight has two waypoints with action 10, and a drop notes the flight once for each of
    // them.
    EXPECT_EQ(state.DroppedEscortedCount(), c.dropped ? 2 : 0);
    const MissionDropReasons expectedReasons =
        c.dropped ? MissionDropReasons{{1, DropReason::FlightSize}} : MissionDropReasons{};
    EXPECT_EQ(state.dropReasons, expectedReasons);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_TRUE(sink.messages.empty());
}

// The comparison is strict: 0.49 drops the flight, while 0.5, equal to the odds, keeps it.
INSTANTIATE_TEST_SUITE_P(Drops, RandomDropTest,
                         ::testing::Values(DropCase{"BelowOdds", kClass0, 0.49f, true},
                                           DropCase{"AtOddsStays", kClass0, 0.5f, false},
                                           DropCase{"AboveOddsStays", kClass0, 0.51f, false},
                                           DropCase{"ClassThreeIsNeverDropped", kClass3, 0.0f,
                                                    false}),
                         CaseName());

TEST(FlightSizeSlotsTest, EmptySlotsWithinTheSizeTakeTheFirstAircraft) {
    ReferenceData reference = BalancingReference();
    SetPlaneRange(reference, kType, 4, 4);
    MissionRecord flight = Flight(11, kType, 0);
    // With a size of 4, the empty second slot takes aircraft 0 from the first, and 8 and 6 are
    // kept. Slots 5 to 12 are emptied, but the thirteenth entry, past the flight's 12 planes,
    // keeps its 5. The pilots are left alone.
    flight.PlaneTypes = {0, -1, 8, 6, 6, -1, 7, 7, 7, 7, 7, 7, 5};
    flight.PilotIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    Campaign campaign = CampaignOf({Flight(kPlayerSquadron, kType, 1), flight}, 0);
    BalancingState state;
    RecordingSink sink;
    ScriptedSequence random({0.0f, 0.9f});
    CheckFlightSize(campaign, 1, reference, random, state, sink);

    const MissionRecord& result = campaign.Missions[1];
    EXPECT_THAT(result.PlaneTypes, ElementsAre(0, 0, 8, 6, -1, -1, -1, -1, -1, -1, -1, -1, 5));
    EXPECT_EQ(result.PilotIds, flight.PilotIds);
    EXPECT_EQ(result.NumAircraft(), 4);
}

TEST(FlightSizePlayerSquadronTest, OnlyRecordsTheSquadronsFlights) {
    ReferenceData reference = BalancingReference();
    SetPlaneRange(reference, kType, 2, 2);
    // The player's own flight is mission 2; missions 0 and 3 are of his squadron too.
    Campaign campaign =
        CampaignOf({Flight(kPlayerSquadron, kType, 12), Flight(11, kType, 3),
                    Flight(kPlayerSquadron, kType, 3), Flight(kPlayerSquadron, kType, 11)},
                   2);
    const Campaign before = campaign;
    BalancingState state;
    RecordingSink sink;
    ScriptedSequence random({0.0f, 0.9f});
    // Mission 0 is checked before the player's own mission 2, yet 2 must come first in the list:
    // the first entry is reserved for the player's own flight, and the others follow in the order
    // checked.
    for (std::int16_t m = 0; m < 4; ++m) {
        CheckFlightSize(campaign, m, reference, random, state, sink);
    }
    EXPECT_THAT(state.PlayerSquadFlights, ElementsAre(2, 0, 3));
    EXPECT_EQ(state.PlayerSquadCount(), 3);
    EXPECT_EQ(campaign.Missions[0], before.Missions[0]);
    EXPECT_EQ(campaign.Missions[2], before.Missions[2]);
    EXPECT_EQ(campaign.Missions[3], before.Missions[3]);
    // Both draws belong to mission 1. The player's squadron keeps sizes 12, 3 and 11 although the
    // range allows just 2.
    EXPECT_EQ(random.Taken(), 2u);
}

TEST(FlightSizePlayerSquadronTest, APlayerFlightIdBeyondTheMissionsMakesNoSquadronThePlayers) {
    ReferenceData reference = BalancingReference();
    SetPlaneRange(reference, kType, 2, 2);
    Campaign campaign = CampaignOf({Flight(kPlayerSquadron, kType, 4)}, 7);
    BalancingState state;
    RecordingSink sink;
    ScriptedSequence random({0.0f, 0.9f});
    CheckFlightSize(campaign, 0, reference, random, state, sink);
    // The reserved first entry holds kNoMission, and the flight is resized like any other, even
    // though it belongs to squadron 99.
    EXPECT_THAT(state.PlayerSquadFlights, ElementsAre(kNoMission));
    EXPECT_EQ(campaign.Missions[0].NumAircraft(), 2);
}

}  // namespace
}  // namespace tarvik::test
