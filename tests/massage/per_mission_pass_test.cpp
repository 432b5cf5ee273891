// Tests of the per-mission pass: altitudes, target actions, Loiter values and the patrol shift.
#include "massage/per_mission_pass.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "reference/campaign_codes.h"
#include "support/mission_fixtures.h"
#include "support/reference_fixtures.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {
namespace {

using namespace waypoint_action;

// A mission type that gets neither new altitudes nor new actions from the pass.
constexpr std::int32_t kCap = 4;
// The waypoints of the test missions fly at 3200 with 18 in byte 2.
constexpr std::int32_t AltitudeWordFor(std::int32_t altitude) {
    // Altitude is stored in steps of 32 and the integer division drops the remainder, so 3000
    // becomes 93, which stands for 2976. Expected values must go through the same rounding to
    // match the record.
    return 0x00120000 | altitude / 32;
}

// The fields the pass changes, readable in a failure message.
std::string Describe(const WaypointRecord& waypoint) {
    std::ostringstream text;
    // The braces turn the one-byte action into an int, which would otherwise print as a character.
    // The hex setting sticks to the stream, so it is switched back before the coordinates.
    text << "action " << int{waypoint.Action} << ", value " << waypoint.ActionValue
         << ", altitude word " << std::hex << waypoint.AltitudeWord << std::dec << ", at "
         << waypoint.Longitude << "/" << waypoint.Latitude;
    return text.str();
}

// Compares the readable fields first so that a failure names the waypoint, then the whole records
// to catch a change in a field that Describe leaves out. The loop runs over the full waypoint
// array, so slots beyond the mission's waypoint count must stay unchanged too.
void ExpectSameMission(const MissionRecord& actual, const MissionRecord& expected) {
    EXPECT_EQ(actual.MissionType(), expected.MissionType());
    for (std::size_t i = 0; i < actual.Waypoints.size(); ++i) {
        EXPECT_EQ(Describe(actual.Waypoints[i]), Describe(expected.Waypoints[i]))
            << "waypoint " << i + 1;
    }
    EXPECT_TRUE(actual == expected) << "the records differ beyond the fields above";
}

class MassageMissionTest : public ::testing::Test {
  protected:
    // Massages slot 0 and checks that every scripted draw was taken.
    MissionRecord Massage(const MissionRecord& mission, std::vector<float> draws) {
        // The campaign holds its own mission, so the caller's record stays as it was and can serve
        // as the base of the expected one.
        Campaign campaign = CampaignOf({mission}, 0, values_);
        ScriptedSequence random(std::move(draws));
        MassageMission(campaign, 0, reference_, random);
        EXPECT_EQ(random.Left(), 0u);
        return campaign.Missions[0];
    }

    ReferenceData reference_ = PassReference();
    // Offensive patrols are switched off by default, so no draw goes to the patrol rule and the
    // scripts stay short. A test that needs them changes this member before calling Massage; each
    // test gets a fresh fixture, so the change does not carry over.
    CampaignValues values_{
        .CampaignDate = 0, .CampaignPeriod = 0, .FrontDirection = 1, .NoOffensivePatrols = 1};
};

// New altitudes start at the third waypoint and stop before the last, so a mission of three has
// none to set. The altitude draw is taken all the same, which is why the script still holds one
// value.
TEST_F(MassageMissionTest, ThreeWaypointsGetNoAltitudeButNewActions) {
    const MissionRecord before =
        MakeMission(11, mission_type::Bomb, {AircraftOfClass(0)}, {Takeoff, Patrol, Land});
    MissionRecord expected = before;
    expected.Waypoints[1].Action = AttackTarget;

    ExpectSameMission(Massage(before, {0.0f}), expected);
}

// The second plane has class 7, yet the mission is neither worked as Attack nor given an extra
// draw: the first plane decides for the flight.
TEST_F(MassageMissionTest, BombMissionSetsMiddleAltitudesAndTargetActions) {
    const MissionRecord before =
        MakeMission(11, mission_type::Bomb, {AircraftOfClass(0), AircraftOfClass(7)},
                    {Takeoff, Patrol, Escort, Recon, Rendevous, Navigate, Loiter, Land});
    MissionRecord expected = before;
    expected.Waypoints[1].Action = AttackTarget;  // second waypoint: action only
    expected.Waypoints[3].Action = AttackTarget;
    expected.Waypoints[6].Action = AttackTarget;  // an old Loiter keeps its ActionValue
    for (const int slot : {3, 5, 6}) {            // not Escort, not rendevous
        expected.Waypoints[static_cast<std::size_t>(slot)].AltitudeWord = AltitudeWordFor(3000);
    }

    // Bomb band 3000..6000 with the aircraft's 0..5000; the final draw 0 gives 3000.
    ExpectSameMission(Massage(before, {0.0f}), expected);
}

// Each waypoint that ends up as Loiter takes one draw for a value of 8 plus ten times the draw,
// rounded half to even. This includes one that was Loiter before. Navigate is no target action, so
// it takes no draw and gets only the altitude.
TEST_F(MassageMissionTest, SpottingTargetWaypointsLoiterWithFreshValues) {
    const MissionRecord before = MakeMission(11, mission_type::Spotting, {AircraftOfClass(0)},
                                             {Takeoff, Loiter, Patrol, Navigate, Land});
    MissionRecord expected = before;
    expected.Waypoints[1].ActionValue = 10;  // 8 + 2.5, the half goes to even
    expected.Waypoints[2].Action = Loiter;
    expected.Waypoints[2].ActionValue = 16;  // 8 + 7.5
    expected.Waypoints[2].AltitudeWord = AltitudeWordFor(2000);
    expected.Waypoints[3].AltitudeWord = AltitudeWordFor(2000);

    ExpectSameMission(Massage(before, {0.0f, 0.25f, 0.75f}), expected);
}

// Recon replaces even an old Loiter, but only a new action of Loiter brings a fresh ActionValue,
// so the single draw here is the altitude's.
TEST_F(MassageMissionTest, ReconKeepsActionValues) {
    const MissionRecord before = MakeMission(11, mission_type::Recon, {AircraftOfClass(0)},
                                             {Takeoff, Loiter, DefendBalloon, Land});
    MissionRecord expected = before;
    expected.Waypoints[1].Action = waypoint_action::Recon;
    expected.Waypoints[2].Action = waypoint_action::Recon;
    expected.Waypoints[2].AltitudeWord = AltitudeWordFor(2000);

    ExpectSameMission(Massage(before, {0.0f}), expected);
}

// The empty script also proves that no random number is used up, which would move the draws of
// later missions.
TEST_F(MassageMissionTest, TypeThatKeepsAltitudesChangesNothing) {
    const MissionRecord before =
        MakeMission(11, kCap, {AircraftOfClass(0)}, {Takeoff, Patrol, Patrol, Patrol, Land});
    ExpectSameMission(Massage(before, {}), before);
}

// Class 7 works the mission as Attack (band 1000..1500 becomes 1500..2000, actions left
// alone) while the record still says Bomb.
TEST_F(MassageMissionTest, Class7BombIsWorkedAsAttack) {
    const MissionRecord before =
        MakeMission(11, mission_type::Bomb, {AircraftOfClass(7)}, {Takeoff, Patrol, Patrol, Land});
    MissionRecord expected = before;
    expected.Waypoints[2].AltitudeWord = AltitudeWordFor(1500);

    // Two draws are taken where a class 0 flight takes one; the last one, 0, picks the bottom of
    // the raised band.
    ExpectSameMission(Massage(before, {0.3f, 0.0f}), expected);
}

// With no planes the flight counts as aircraft type 0 (an unfilled row, class 0) whatever the
// first plane slot holds: one draw only, from the band 2000..3000.
TEST_F(MassageMissionTest, FlightWithoutPlanesCountsAsAircraftType0) {
    MissionRecord before =
        MakeMission(11, mission_type::Bomb, {}, {Takeoff, Ingress, Navigate, Land});
    // MakeMission leaves the plane count at 0, and this fills the slot behind its back. Reading
    // the slot would bring in the class 7 handling with its second draw.
    before.PlaneTypes[0] = AircraftOfClass(7);
    MissionRecord expected = before;
    expected.Waypoints[2].AltitudeWord = AltitudeWordFor(2000);

    ExpectSameMission(Massage(before, {0.0f}), expected);
}

// Spotting of nation 2 always becomes an Offensive Patrol (band 4000..5000) and is shifted.
// The draws: patrol rule, altitude, then per waypoint the shift before the Loiter value.
TEST_F(MassageMissionTest, OffensivePatrolShiftsMiddleWaypointsBeforeEachLoiterDraw) {
    values_.NoOffensivePatrols = 0;
    const MissionRecord before =
        MakeMission(kSquadronOfNation2, mission_type::Spotting, {AircraftOfClass(0)},
                    {Patrol, Patrol, Patrol, Patrol});
    MissionRecord expected = before;
    expected.SetMissionType(mission_type::OffensivePatrol);
    // Traced from the four Loiter draws: 0 gives 8, 0.25 gives 10.5 and so 10, 0.875 gives 16.75
    // and so 17, 0.75 gives 15.5 and so 16.
    const std::int32_t loiterValues[] = {8, 10, 17, 16};
    for (std::size_t i = 0; i < 4; ++i) {
        expected.Waypoints[i].Action = Loiter;
        expected.Waypoints[i].ActionValue = loiterValues[i];
    }
    // The first, second and last waypoints are turned into Loiter too, but only the third is in
    // the range that gets altitude and shift. Its shift draw of 0.5 moves it 200000 + 150000 along
    // the longitude, as front direction 1 asks.
    expected.Waypoints[2].AltitudeWord = AltitudeWordFor(4500);
    expected.Waypoints[2].Longitude += 350000;

    ExpectSameMission(Massage(before, {0.5f, 0.5f, 0.0f, 0.25f, 0.5f, 0.875f, 0.75f}), expected);
}

TEST_F(MassageMissionTest, UnknownFrontDirectionShiftsNothing) {
    values_.NoOffensivePatrols = 0;
    values_.FrontDirection = 5;
    const MissionRecord before = MakeMission(kSquadronOfNation2, mission_type::Spotting,
                                             {AircraftOfClass(0)}, {Takeoff, Patrol, Patrol, Land});
    MissionRecord expected = before;
    expected.SetMissionType(mission_type::OffensivePatrol);
    expected.Waypoints[1].Action = Loiter;
    expected.Waypoints[1].ActionValue = 8;
    expected.Waypoints[2].Action = Loiter;
    expected.Waypoints[2].ActionValue = 18;
    expected.Waypoints[2].AltitudeWord = AltitudeWordFor(4000);

    // The script has no shift draw: patrol rule, altitude, then two Loiter values. The top draw
    // falls just short of 18 and is rounded up to it.
    ExpectSameMission(Massage(before, {0.5f, 0.0f, 0.0f, kTopDraw}), expected);
}

TEST_F(MassageMissionTest, TouchesOnlyItsOwnSlot) {
    const MissionRecord other =
        MakeMission(11, mission_type::Bomb, {AircraftOfClass(0)}, {Takeoff, Patrol, Patrol, Land});
    Campaign campaign = CampaignOf({other}, 0, values_);
    campaign.Missions.push_back(other);
    campaign.MissionDropped.push_back(0);
    ScriptedSequence random({0.0f});

    MassageMission(campaign, 1, reference_, random);

    EXPECT_EQ(campaign.Missions[0], other);
    EXPECT_NE(campaign.Missions[1], other);
    // An index equal to the number of missions is already out of range.
    EXPECT_THROW(MassageMission(campaign, 2, reference_, random), std::out_of_range);
}

}  // namespace
}  // namespace tarvik::test
