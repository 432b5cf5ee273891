// Tests of the escort check: every mismatch of escorts and rendevous waypoints, in order.
#include "massage/balancing/escort_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Compares escort missions with the rendevous waypoints of the flights that wait for them. A small
// table of missions is built into a campaign, and the check's messages are compared in exact
// order. The counts are compared first: if they differ, this message is the sole result and no
// flight is named. If they agree, an escort whose flight has no rendevous is reported by that
// flight's number. A last test sends the same messages through a sink.
const std::string kLengthMessage =
    "Error: Number of escort missions does not match missions needing escort";

struct CheckedMission {
    std::int32_t flightId;
    std::int32_t escorts;  // the FlightId it escorts, or -1 for a mission of another type
    int rendevous;         // rendevous waypoints, after a takeoff
    bool dropped = false;
};

struct EscortCheckCase {
    const char* name;
    std::vector<CheckedMission> missions;
    std::vector<std::string> messages;
};

// Builds the missions by hand instead of with CampaignOf, which would overwrite the FlightIds with
// positions and lose gaps such as 3, 6, 8.
Campaign CampaignOfChecked(const std::vector<CheckedMission>& missions) {
    Campaign campaign;
    for (const CheckedMission& m : missions) {
        MissionRecord mission = WithActions(Flight(11, 0, 2), {11});
        // 0 is a valid FlightId to escort, so just the negative marker means no escort.
        if (m.escorts >= 0) {
            mission = EscortOf(m.escorts, mission);
        }
        for (int w = 1; w <= m.rendevous; ++w) {
            mission.Waypoints[static_cast<std::size_t>(w)].Action = 10;
        }
        // The landing follows the last rendevous. With two of them the actions are 11, 10, 10, 12
        // and the waypoint count is 4.
        mission.Waypoints[static_cast<std::size_t>(m.rendevous + 1)].Action = 12;
        mission.SetWaypointCount(m.rendevous + 2);
        mission.SetFlightId(m.flightId);
        campaign.Missions.push_back(mission);
        campaign.MissionDropped.push_back(m.dropped ? kDropped : 0);
    }
    return campaign;
}

class EscortCheckTest : public ::testing::TestWithParam<EscortCheckCase> {};

TEST_P(EscortCheckTest, ReportsEveryMismatch) {
    EXPECT_THAT(EscortCheckMessages(CampaignOfChecked(GetParam().missions)),
                ElementsAreArray(GetParam().messages));
}

// Waypoints are counted, not flights: one flight with two rendevous against one escort is a
// mismatch. In the case with flight 6, two escorts face two rendevous, so the counts agree, but 6
// exists without a rendevous and is still reported as not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscortCheckTest,
    ::testing::Values(EscortCheckCase{"NoEscortsIsSilent", {{0, -1, 0}, {1, -1, 0}}, {}},
                      EscortCheckCase{"MatchingEscortIsSilent", {{0, -1, 1}, {1, 0, 0}}, {}},
                      EscortCheckCase{"TwoRendevousForOneEscortGiveTheLengthOnly",
                                      {{0, 5, 0}, {1, -1, 2}},
                                      {kLengthMessage}},
                      EscortCheckCase{"AnEscortOfAFlightWithoutRendevous",
                                      {{3, -1, 1}, {6, -1, 0}, {8, -1, 1}, {9, 3, 0}, {10, 6, 0}},
                                      {"Error: Escort flight not found : 6"}},
                      EscortCheckCase{"EveryMissingFlightIsNamed",
                                      {{0, 7, 0}, {1, 12, 0}, {2, -1, 1}, {3, -1, 1}},
                                      {"Error: Escort flight not found : 7",
                                       "Error: Escort flight not found : 12"}},
                      EscortCheckCase{"DroppedMissionsAreLeftOut",
                                      {{0, -1, 1}, {1, 0, 0, true}, {2, -1, 1, true}},
                                      {kLengthMessage}}),
    CaseName());

TEST(CheckEscortsTest, ShowsTheMessagesInOrder) {
    const Campaign campaign = CampaignOfChecked({{0, 7, 0}, {1, 12, 0}, {2, -1, 1}, {3, -1, 1}});
    RecordingSink sink;
    CheckEscorts(campaign, sink);
    EXPECT_THAT(sink.messages, ElementsAre("Error: Escort flight not found : 7",
                                           "Error: Escort flight not found : 12"));
}

}  // namespace
}  // namespace tarvik::test
