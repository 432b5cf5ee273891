// Tests of the mission retyping: the draws in their order and the type each rule gives.
#include "massage/mission_retyping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/campaign_codes.h"
#include "support/case_name.h"
#include "support/mission_fixtures.h"
#include "support/reference_fixtures.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

// Class 3 leaves this type alone without a draw, while class 8 retypes it, so the set of types
// open to retyping depends on the class.
constexpr std::int32_t kCap = 4;

// Inputs come first, the three expected results last. An empty draw list means the case must be
// decided without randomness.
struct RetypeCase {
    // gtest needs test names that are unique within a suite and made of letters, digits and
    // underscores.
    std::string name;
    // May lie beyond the aircraft table (60) or be kEmptySlot; both must behave like class 0,
    // which takes no class draw.
    std::int32_t aircraft;
    std::int32_t squadron;
    // Stored in the mission record and also passed in as the starting working type.
    std::int32_t type;
    bool offensivePatrolsOn;
    std::vector<float> draws;  // every one must be taken
    // Differs from recordType only for class 7 when the patrol rule does not fire.
    std::int32_t workingType;
    std::int32_t recordType;
    // Conversion to an offensive patrol is not enough to set this: the squadron must also be in
    // the roster.
    bool shiftWaypoints;
};

class RetypeMissionTest : public ::testing::TestWithParam<RetypeCase> {};

TEST_P(RetypeMissionTest, DrawsInOrderAndRetypes) {
    const RetypeCase& c = GetParam();
    const ReferenceData reference = PassReference();
    CampaignValues values;
    values.NoOffensivePatrols = c.offensivePatrolsOn ? 0 : 1;
    Campaign campaign = CampaignOf({MakeMission(c.squadron, c.type, {c.aircraft}, {})}, 0, values);
    ScriptedSequence random(c.draws);

    const Retyping retyped =
        RetypeMission(campaign, 0, c.aircraft, c.squadron, c.type, reference, random);

    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(retyped.missionType, c.workingType);
    EXPECT_EQ(campaign.Missions[0].MissionType(), c.recordType);
    EXPECT_EQ(retyped.shiftWaypoints, c.shiftWaypoints);
}

using namespace mission_type;
const auto kClass3 = AircraftOfClass(3);
const auto kClass6 = AircraftOfClass(6);
const auto kClass7 = AircraftOfClass(7);
const auto kClass8 = AircraftOfClass(8);
const auto kClass0 = AircraftOfClass(0);

INSTANTIATE_TEST_SUITE_P(
    ClassRule, RetypeMissionTest,
    ::testing::Values(
        // class 3 row: ReconShare 0.5, SpottingShare 0.25; r equal to a bound goes on.
        RetypeCase{"Class3CapDrawsNothing", kClass3, 11, kCap, false, {}, kCap, kCap, false},
        RetypeCase{
            "Class3BelowReconShare", kClass3, 11, Bomb, false, {0.4999f}, Recon, Recon, false},
        RetypeCase{
            "Class3AtReconShare", kClass3, 11, Spotting, false, {0.5f}, Spotting, Spotting, false},
        RetypeCase{"Class3AtBothShares", kClass3, 11, Recon, false, {0.75f}, Bomb, Bomb, false},
        // class 6 takes the fourth row (0.1, 0.1): 0.15 is Spotting there, Recon in class 3's.
        RetypeCase{
            "Class6UsesItsOwnRow", kClass6, 11, Bomb, false, {0.15f}, Spotting, Spotting, false},
        RetypeCase{"Class6LeavesEscort", kClass6, 11, Escort, false, {}, Escort, Escort, false},
        // class 7 changes the working type only.
        RetypeCase{
            "Class7BombBecomesAttack", kClass7, 11, Bomb, false, {0.3f}, Attack, Bomb, false},
        RetypeCase{
            "Class7At08IsSpotting", kClass7, 11, Escort, false, {0.8f}, Spotting, Escort, false},
        // class 8 takes the fifth row (0.4, 0.4) and its third outcome is Attack.
        RetypeCase{
            "Class8EscortBecomesRecon", kClass8, 11, Escort, false, {0.1f}, Recon, Recon, false},
        RetypeCase{
            "Class8AboveBothShares", kClass8, 11, kCap, false, {0.9f}, Attack, Attack, false},
        RetypeCase{"Class0DrawsNothing", kClass0, 11, Bomb, false, {}, Bomb, Bomb, false},
        RetypeCase{
            "Class9DrawsNothing", AircraftOfClass(9), 11, Bomb, false, {}, Bomb, Bomb, false},
        RetypeCase{"AircraftBeyondTableIsClass0", 60, 11, Bomb, false, {}, Bomb, Bomb, false},
        RetypeCase{"EmptyPlaneSlotIsClass0", kEmptySlot, 11, Bomb, false, {}, Bomb, Bomb, false}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    OffensivePatrolRule, RetypeMissionTest,
    ::testing::Values(
        // Bomb's odds are 0: the draw is still taken and nothing changes.
        RetypeCase{"ZeroOddsStillDraw",
                   kClass0,
                   kSquadronOfNation2,
                   Bomb,
                   true,
                   {0.0f},
                   Bomb,
                   Bomb,
                   false},
        // Retyped Bomb to Recon, then tested against Recon's odds for nation 2 (0.5).
        RetypeCase{"RetypedTypeIsTested",
                   kClass3,
                   kSquadronOfNation2,
                   Bomb,
                   true,
                   {0.1f, 0.4f},
                   OffensivePatrol,
                   OffensivePatrol,
                   true},
        RetypeCase{"DrawAtOddsDoesNotFire",
                   kClass3,
                   kSquadronOfNation2,
                   Bomb,
                   true,
                   {0.1f, 0.5f},
                   Recon,
                   Recon,
                   false},
        // A missing squadron is nation 0 (Recon odds 0.3): it converts but is not shifted.
        RetypeCase{"MissingSquadronIsNation0",
                   kClass0,
                   kSquadronNotInRoster,
                   Recon,
                   true,
                   {0.2f},
                   OffensivePatrol,
                   OffensivePatrol,
                   false},
        RetypeCase{"OffensivePatrolFiresAgain",
                   kClass0,
                   kSquadronOfNation2,
                   OffensivePatrol,
                   true,
                   {0.5f},
                   OffensivePatrol,
                   OffensivePatrol,
                   true},
        // Nation 4 has no odds; a nation beyond the tables reads as zero, not as nation 0.
        RetypeCase{"Nation4HasNoOdds",
                   kClass0,
                   kSquadronOfNation4,
                   Recon,
                   true,
                   {0.2f},
                   Recon,
                   Recon,
                   false},
        RetypeCase{"NationBeyondTables",
                   kClass0,
                   kSquadronOfNation7,
                   Recon,
                   true,
                   {0.2f},
                   Recon,
                   Recon,
                   false},
        RetypeCase{
            "TypeBeyondTables", kClass0, kSquadronOfNation2, 25, true, {0.0f}, 25, 25, false},
        // Class 7's working type decides the odds (Attack, 0.2) and the record follows the rule.
        RetypeCase{"Class7WorkingTypeFires",
                   kClass7,
                   kSquadronOfNation2,
                   Bomb,
                   true,
                   {0.3f, 0.1f},
                   OffensivePatrol,
                   OffensivePatrol,
                   true},
        RetypeCase{"Class7WorkingTypeMisses",
                   kClass7,
                   kSquadronOfNation2,
                   Bomb,
                   true,
                   {0.3f, 0.2f},
                   Attack,
                   Bomb,
                   false},
        RetypeCase{"SwitchedOffDrawsNothing",
                   kClass0,
                   kSquadronOfNation2,
                   Spotting,
                   false,
                   {},
                   Spotting,
                   Spotting,
                   false}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
