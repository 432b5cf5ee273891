// Tests of the altitude choice: the band a cruise altitude is drawn from, SetWPAlt's low 16 bits.
#include "massage/altitude_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "support/case_name.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

// Checks how GetBaseAlt draws a cruise altitude and how SetWPAlt packs one into a waypoint word.
// The first group fills one mission type row and one aircraft row, feeds in scripted draws and
// compares the altitude. For classes 1 and 2 the first draw chooses between half the band and all
// of it, and the second picks the altitude inside it, so the order of the draws in a case matters.
// The second group compares whole words, which shows both the stored altitude and the untouched
// upper 16 bits.
struct Band {
    std::int16_t min;
    std::int16_t max;
};

struct BaseAltCase {
    std::string name;
    Band type;
    Band aircraft;
    std::int16_t aircraftClass;
    std::vector<float> draws;  // every one must be taken
    std::int16_t altitude;
};

class GetBaseAltTest : public ::testing::TestWithParam<BaseAltCase> {};

TEST_P(GetBaseAltTest, DrawsFromTheAgreedBand) {
    const BaseAltCase& c = GetParam();
    SetupTables setup;
    // The band starts as the overlap of both rows: 3000 to 6000 with 0 to 5000 leaves 3000 to
    // 5000. An overlap of 1000 to 1500 is replaced by 1500 to 2000, and an empty one from 3000 by
    // 2000 to 3000.
    setup.MissionTypeTable[5].MinAlt = c.type.min;
    setup.MissionTypeTable[5].MaxAlt = c.type.max;
    setup.AircraftTable[7] = {"", "", c.aircraftClass, c.aircraft.min, c.aircraft.max};
    ScriptedSequence random(c.draws);

    EXPECT_EQ(GetBaseAlt(5, 7, setup, random), c.altitude);
    // Catches a draw that was skipped, such as the class 2 draw compared with 0.8, even if the
    // altitude happens to match.
    EXPECT_EQ(random.Left(), 0u);
}

// The final draw 0 gives the band's lower bound, kTopDraw its upper one.
INSTANTIATE_TEST_SUITE_P(
    Bands, GetBaseAltTest,
    ::testing::Values(
        BaseAltCase{"TypeMaxAlt0KeepsAltitudes", {1000, 0}, {0, 5000}, 2, {}, 0},
        BaseAltCase{"OverlapLow", {3000, 6000}, {0, 5000}, 0, {0.0f}, 3000},
        BaseAltCase{"OverlapHigh", {3000, 6000}, {0, 5000}, 0, {kTopDraw}, 5000},
        BaseAltCase{"MidpointHalfGoesToEven", {2000, 3001}, {0, 5000}, 0, {0.5f}, 2500},
        BaseAltCase{"LowBandLow", {1000, 1500}, {0, 5000}, 0, {0.0f}, 1500},
        BaseAltCase{"LowBandHigh", {1000, 1500}, {0, 5000}, 0, {kTopDraw}, 2000},
        BaseAltCase{"UnfilledAircraftLow", {1000, 4000}, {0, 0}, 0, {0.0f}, 1500},
        BaseAltCase{"UnfilledAircraftHigh", {1000, 4000}, {0, 0}, 0, {kTopDraw}, 2000},
        BaseAltCase{"EmptyBandAt2400Low", {2400, 4000}, {0, 2000}, 0, {0.0f}, 1500},
        BaseAltCase{"EmptyBandAt2400High", {2400, 4000}, {0, 2000}, 0, {kTopDraw}, 2400},
        BaseAltCase{"EmptyBandAt3000Low", {3000, 3000}, {0, 5000}, 0, {0.0f}, 2000},
        BaseAltCase{"EmptyBandAt3000High", {3000, 3000}, {0, 5000}, 0, {kTopDraw}, 3000},
        BaseAltCase{"Class2UpperHalf", {2000, 5000}, {0, 5000}, 2, {0.7999f, 0.0f}, 3500},
        BaseAltCase{"Class2At08WholeBand", {2000, 5000}, {0, 5000}, 2, {0.8f, 0.0f}, 2000},
        BaseAltCase{"Class2UpperHalfTop", {2000, 5000}, {0, 5000}, 2, {0.0f, kTopDraw}, 5000},
        // hi becomes 3500.5, rounded to the even 3500.
        BaseAltCase{"Class1LowerHalf", {2000, 5001}, {0, 5001}, 1, {0.4999f, kTopDraw}, 3500},
        BaseAltCase{"Class1At05WholeBand", {2000, 5001}, {0, 5001}, 1, {0.5f, kTopDraw}, 5001},
        BaseAltCase{"Class1LowerHalfBottom", {2000, 5001}, {0, 5001}, 1, {0.0f, 0.0f}, 2000}),
    CaseName());

TEST(GetBaseAltCodes, CodesBeyondTheTablesReadAsZeroRows) {
    SetupTables setup;
    // Row 0 is filled so that a code outside the table that fell back to it would show up: it
    // would use the draw and give a nonzero altitude.
    setup.MissionTypeTable[0] = {"Bomb", 3000, 6000, 1, 4};
    ScriptedSequence random({0.0f});
    EXPECT_EQ(GetBaseAlt(21, 0, setup, random), 0);
    EXPECT_EQ(GetBaseAlt(-1, 0, setup, random), 0);
    // Both calls must return before drawing, because the single scripted number is needed by the
    // last call.
    EXPECT_EQ(random.Taken(), 0u);
    // An aircraft type beyond the table has bounds 0 and 0 and class 0, so the band is the
    // 1000 below the type's lower bound.
    EXPECT_EQ(GetBaseAlt(0, 51, setup, random), 2000);
    EXPECT_EQ(random.Left(), 0u);
}

struct WordCase {
    std::string name;
    std::int32_t before;
    std::int16_t altitude;
    std::int32_t after;
};

class SetWPAltTest : public ::testing::TestWithParam<WordCase> {};

// The low half receives the altitude divided by 32, remainder dropped: 4000 gives 125 (0x7D), and
// 8192 gives 256, which reaches into the second byte.
TEST_P(SetWPAltTest, ChangesOnlyTheLowSixteenBits) {
    const WordCase& c = GetParam();
    std::int32_t word = c.before;
    SetWPAlt(word, c.altitude);
    EXPECT_EQ(word, c.after);
}

// Altitude 0 does not follow the division: the old low bits 0x0064 stay instead of becoming 0.
INSTANTIATE_TEST_SUITE_P(Words, SetWPAltTest,
                         ::testing::Values(
                             // bytes 100, 0, 18, 0 become 125, 0, 18, 0
                             WordCase{"Altitude4000", 0x00120064, 4000, 0x0012007D},
                             WordCase{"RemainderBelow32Dropped", 0x00120064, 3500, 0x0012006D},
                             WordCase{"Altitude8192FillsByte1", 0x5A5AFFFF, 8192, 0x5A5A0100},
                             WordCase{"HighestAltitude", 0x00000000, 32767, 0x000003FF},
                             WordCase{"TopBitSetKept", static_cast<std::int32_t>(0x80120064u), 3500,
                                      static_cast<std::int32_t>(0x8012006Du)},
                             WordCase{"AltitudeBelow1ChangesNothing", 0x00120064, 0, 0x00120064}),
                         CaseName());

TEST(SetWPAltReport, StoredAltitudeLosesItsRemainder) {
    WaypointRecord waypoint;
    // 3500 / 32 is 109 and 109 * 32 is 3488, so reading the altitude back loses 12.
    SetWPAlt(waypoint.AltitudeWord, 3500);
    EXPECT_EQ(WaypointAltitude(waypoint), 3488);
}

}  // namespace
}  // namespace tarvik::test
