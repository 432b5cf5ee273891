#include "report/campaign_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

MissionRecord Flight(std::int32_t flightId, std::int32_t missionType,
                     std::vector<std::uint8_t> actions) {
    MissionRecord mission;
    mission.SetFlightId(flightId);
    mission.SetMissionType(missionType);
    mission.SetNumAircraft(2);
    mission.PlaneTypes.fill(kEmptySlot);
    mission.PlaneTypes[0] = mission.PlaneTypes[1] = 4;
    mission.SetWaypointCount(static_cast<std::int32_t>(actions.size()));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        mission.Waypoints[i].Action = actions[i];
        mission.Waypoints[i].Formation = 9;
    }
    return mission;
}

// Flight 0 bombs and meets its escort, flight 1, at a rendevous waypoint; the player flies
// flight 2.
Campaign SoundCampaign() {
    Campaign campaign;
    campaign.Missions.push_back(Flight(0, mission_type::Bomb, {11, 10, 3, 12}));
    campaign.Missions.push_back(Flight(1, mission_type::Escort, {11, 2, 2, 12}));
    campaign.Missions[1].SetEscortFlag(1);
    campaign.Missions[1].EscortedFlightId = 0;
    campaign.Missions.push_back(Flight(2, 4, {11, 4, 12}));
    campaign.MissionDropped.assign(campaign.Missions.size(), 0);
    campaign.PlayerFlightId = 2;
    campaign.KeptMissionCount = campaign.MissionCount();
    return campaign;
}

TEST(CampaignCheck, SoundCampaignHasNoProblem) {
    EXPECT_THAT(CampaignProblems(SoundCampaign(), ReferenceData{}), IsEmpty());
}

struct BrokenCase {
    const char* name;
    std::function<void(Campaign&)> breakIt;
    std::vector<std::string> problems;
};

void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

class CampaignCheckProblem : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CampaignCheckProblem, IsListedAlone) {
    Campaign campaign = SoundCampaign();
    GetParam().breakIt(campaign);
    EXPECT_THAT(CampaignProblems(campaign, ReferenceData{}), ElementsAreArray(GetParam().problems));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, CampaignCheckProblem,
    ::testing::Values(
        BrokenCase{"PlayerFlightNamesNoFlight",
                   [](Campaign& c) { c.PlayerFlightId = 3; },
                   {"PlayerFlightId 3 names no flight"}},
        BrokenCase{"FlightNotNumberedByPosition",
                   [](Campaign& c) {
                       c.Missions[2].SetFlightId(7);
                       c.PlayerFlightId = 7;
                   },
                   {"Flight 7 is at position 2; flights must be numbered by their position"}},
        BrokenCase{"EscortOfMissingFlight",
                   [](Campaign& c) { c.Missions[1].EscortedFlightId = 5; },
                   {"Flight 1 escorts flight 5, which does not exist",
                    "Error: Escort flight not found : 5"}},
        BrokenCase{"EscortWithoutEscortedFlight",
                   [](Campaign& c) {
                       c.Missions[1].SetEscortFlag(0);
                       c.Missions[1].EscortedFlightId = 0;
                   },
                   {"Flight 1 is an Escort mission that names no escorted flight"}},
        BrokenCase{
            "RendevousWithoutEscort",
            [](Campaign& c) { c.Missions[2].Waypoints[1].Action = waypoint_action::Rendevous; },
            {"Error: Number of escort missions does not match missions needing escort"}},
        BrokenCase{"UnknownMissionType",
                   [](Campaign& c) { c.Missions[2].SetMissionType(14); },
                   {"Flight 2: mission type 14 is not a known code"}},
        BrokenCase{"UnknownAction",
                   [](Campaign& c) { c.Missions[2].Waypoints[1].Action = 15; },
                   {"Flight 2, waypoint 2: action 15 is not a known code"}},
        BrokenCase{"UnknownFormation",
                   [](Campaign& c) { c.Missions[2].Waypoints[2].Formation = 17; },
                   {"Flight 2, waypoint 3: formation 17 is not a known code"}},
        BrokenCase{"AircraftBeyondTable",
                   [](Campaign& c) { c.Missions[0].PlaneTypes[1] = 51; },
                   {"Flight 0, plane 2: aircraft type 51 is not in the aircraft table"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CampaignCheck, ListsEveryProblemInOnePass) {
    Campaign campaign = SoundCampaign();
    campaign.PlayerFlightId = -1;
    campaign.Missions[0].Waypoints[0].Action = 200;
    campaign.Missions[2].SetMissionType(-1);
    EXPECT_THAT(CampaignProblems(campaign, ReferenceData{}),
                ElementsAre("PlayerFlightId -1 names no flight",
                            "Flight 0, waypoint 1: action 200 is not a known code",
                            "Flight 2: mission type -1 is not a known code"));
}

TEST(CampaignCheck, LeavesDroppedFlightsOut) {
    Campaign campaign = SoundCampaign();
    campaign.Missions.push_back(Flight(9, 99, {255}));
    campaign.MissionDropped.push_back(kDropped);
    EXPECT_THAT(CampaignProblems(campaign, ReferenceData{}), IsEmpty());
}

TEST(CampaignCheck, WaypointsBeyondTheirCountAreIgnored) {
    Campaign campaign = SoundCampaign();
    campaign.Missions[2].Waypoints[5].Action = 99;
    EXPECT_THAT(CampaignProblems(campaign, ReferenceData{}), IsEmpty());
}

}  // namespace
}  // namespace tarvik
