// Tests of the campaign check: each problem listed, all in one pass, dropped flights left out.
#include "report/campaign_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "reference/campaign_codes.h"
#include "support/case_name.h"
#include "support/full_reference.h"
#include "support/mission_fixtures.h"

namespace tarvik::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Aircraft types 0 to 42 and squadrons 0 to 189, as start-up reads them.
const ReferenceData& Reference() {
    // Built once, on the first call, and shared by the tests as const. A case that changes the
    // reference therefore has to work on a copy.
    static const ReferenceData reference = FullReference();
    return reference;
}

// Two planes of aircraft type 4 with one waypoint per action.
MissionRecord Flight(std::int32_t missionType, std::initializer_list<std::uint8_t> actions) {
    // The `test::` qualifier is needed: inside this namespace the two-argument Flight hides the
    // fixture of the same name, which takes squadron, mission type, planes and aircraft type.
    return WithActions(test::Flight(0, missionType, 2, 4), actions);
}

// Flight 0 bombs and meets its escort, flight 1, at a rendevous waypoint; the player flies
// flight 2, as pilot 191. All three are of squadron 0.
Campaign SoundCampaign() {
    // The counts balance: flight 0 has one rendevous, action 10 at index 1, and one Escort flight
    // naming it. Most cases below upset one such balance or field, so a change here can alter
    // their expected problems. The last argument, 2, is the player's flight.
    return CampaignOf({Flight(mission_type::Bomb, {11, 10, 3, 12}),
                       EscortOf(0, Flight(mission_type::Escort, {11, 2, 2, 12})),
                       WithPilots(Flight(4, {11, 4, 12}), {191}, 4)},
                      2);
}

// The baseline for the broken cases: because the sound campaign yields nothing, whatever they list
// comes from their own change.
TEST(CampaignCheck, SoundCampaignHasNoProblem) {
    EXPECT_THAT(CampaignProblems(SoundCampaign(), Reference()), IsEmpty());
}

struct BrokenCase {
    const char* name;
    // Runs on a campaign built anew for the test, so no case sees another's change.
    std::function<void(Campaign&)> breakIt;
    // The complete list in the order reported. An empty list means the change must be accepted.
    std::vector<std::string> problems;
    // What squadron.dat gives otherwise, when the case needs it.
    std::function<void(ReferenceData&)> breakReference = {};
};

// The full roster with one squadron's nation changed.
void SetNation(ReferenceData& reference, std::int16_t squadronId, std::int16_t nation) {
    std::vector<SquadronSlot> slots = reference.roster.Slots();
    for (SquadronSlot& slot : slots) {
        // The loop goes on after a match, so each slot with this number gets the nation. A number
        // that no slot has leaves the roster's contents as they were.
        if (slot.SquadronId == squadronId) {
            slot.Nation = nation;
        }
    }
    reference.roster = SquadronRoster(std::move(slots));
}

// The full roster, and the file's records after it giving these squadrons.
void StandAfterRead(ReferenceData& reference, std::vector<std::int16_t> squadronIds) {
    // The slots stay as they are and only the list of later squadrons is new. A number may be in
    // both, as squadron 7 is in one case below.
    reference.roster = SquadronRoster(reference.roster.Slots(), std::move(squadronIds));
}

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

class CampaignCheckProblem : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CampaignCheckProblem, IsListed) {
    Campaign campaign = SoundCampaign();
    GetParam().breakIt(campaign);
    // A copy, not a reference: breakReference may replace the roster, which must not reach the
    // shared reference the other tests use.
    ReferenceData reference = Reference();
    // Most cases leave this function empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (GetParam().breakReference) {
        GetParam().breakReference(reference);
    }
    // Matches number, order and full text, so an extra problem fails the case just as a missing
    // one does.
    EXPECT_THAT(CampaignProblems(campaign, reference), ElementsAreArray(GetParam().problems));
}

// In the expected texts flights count from 0 but waypoints and planes from 1: a change to
// Waypoints[1] of flight 2 is reported as "Flight 2, waypoint 2".
INSTANTIATE_TEST_SUITE_P(
    EachKind, CampaignCheckProblem,
    ::testing::Values(
        BrokenCase{"PlayerFlightNamesNoFlight",
                   [](Campaign& c) { c.PlayerFlightId = 3; },
                   {"PlayerFlightId 3 names no flight"}},
        // The massage staffs the player's squadron from the pilots of all its flights.
        BrokenCase{"PlayerSquadronWithoutAPilot",
                   [](Campaign& c) {
                       c.Missions[2].PilotIds[0] = kEmptySlot;
                       // Flight 0 leaves squadron 0 before it gets a pilot, which shows that a
                       // pilot of another squadron does not help the player's.
                       c.Missions[0].SetSquadronId(5);
                       c.Missions[0].PilotIds[0] = 7;
                   },
                   {"Flight 2 is the player's flight, but no flight of its squadron 0 has a "
                    "pilot; the massage leaves the player's planes as they are"}},
        BrokenCase{"PilotInAnotherFlightOfThePlayersSquadron",
                   [](Campaign& c) {
                       c.Missions[2].PilotIds[0] = kEmptySlot;
                       // Flight 1 is still of squadron 0, and its pilot sits in the second slot
                       // with the first not set here. One pilot anywhere in the squadron's flights
                       // is enough.
                       c.Missions[1].PilotIds[1] = 7;
                   },
                   {}},
        BrokenCase{"FlightNotNumberedByPosition",
                   [](Campaign& c) {
                       c.Missions[2].SetFlightId(7);
                       // The player's flight follows the new number, so the numbering is the only
                       // problem left to list.
                       c.PlayerFlightId = 7;
                   },
                   {"Flight 7 is at position 2; flights must be numbered by their position"}},
        BrokenCase{"EscortOfMissingFlight",
                   [](Campaign& c) { c.Missions[1].EscortedFlightId = 5; },
                   {"Flight 0 has 1 rendevous waypoint (waypoint 2), but no flight escorts it",
                    "Flight 1 escorts flight 5, which does not exist"}},
        BrokenCase{"EscortWithoutEscortedFlight",
                   [](Campaign& c) {
                       // The flag alone decides that no escorted flight is named; the number 0
                       // below is then what the massage goes by. So flight 0's rendevous is not
                       // reported as well.
                       c.Missions[1].SetEscortFlag(0);
                       c.Missions[1].EscortedFlightId = 0;
                   },
                   // As the massage counts it, flight 0 has its escort.
                   {"Flight 1 is an Escort mission that names no escorted flight (the massage "
                    "takes it for an escort of flight 0)"}},
        // Only an Escort mission is an escort, but a flight it names must exist all the same.
        BrokenCase{"NonEscortNamingAMissingFlight",
                   [](Campaign& c) {
                       c.Missions[2].SetEscortFlag(1);
                       c.Missions[2].EscortedFlightId = 5;
                   },
                   {"Flight 2 escorts flight 5, which does not exist"}},
        BrokenCase{"EscortOfAFlightWithoutRendevous",
                   [](Campaign& c) {
                       // Flight 0 loses its rendevous because its escort moves to flight 2.
                       // Otherwise it would be listed too, as a flight that no one escorts.
                       c.Missions[0].Waypoints[1].Action = 2;
                       c.Missions[1].EscortedFlightId = 2;
                   },
                   {"Flight 1 escorts flight 2, but flight 2 has no rendevous waypoint to meet "
                    "it at"}},
        BrokenCase{"RendevousWithoutEscort",
                   [](Campaign& c) {
                       // The actions 11, 4, 12 become 11, 10, 10, which gives two rendevous at
                       // waypoints 2 and 3. Flights 0 and 1 still match each other and stay out of
                       // the list.
                       c.Missions[2].Waypoints[1].Action = waypoint_action::Rendevous;
                       c.Missions[2].Waypoints[2].Action = waypoint_action::Rendevous;
                   },
                   {"Flight 2 has 2 rendevous waypoints (waypoints 2, 3), but no flight escorts "
                    "it"}},
        BrokenCase{
            "MoreRendevousThanEscorts",
            [](Campaign& c) { c.Missions[0].Waypoints[2].Action = waypoint_action::Rendevous; },
            {"Flight 0 has 2 rendevous waypoints (waypoints 2, 3), but 1 flight escorts "
             "it"}},
        BrokenCase{"MoreEscortsThanRendevous",
                   [](Campaign& c) {
                       // The player's flight becomes a second escort of flight 0, against one
                       // rendevous. It keeps pilot 191, so the player's squadron still has a
                       // pilot.
                       c.Missions[2] = WithPilots(
                           EscortOf(0, Flight(mission_type::Escort, {11, 12})), {191}, 4);
                       // The new record has to carry the number of its position, which is also the
                       // player's flight number, or other problems would join the list.
                       c.Missions[2].SetFlightId(2);
                   },
                   {"Flight 0 has 1 rendevous waypoint (waypoint 2), but 2 flights escort it"}},
        BrokenCase{"SquadronNotInTheRoster",
                   [](Campaign& c) { c.Missions[2].SetSquadronId(190); },
                   {"Flight 2: squadron 190 is not in squadron.dat"}},
        BrokenCase{"SquadronAfterTheRecordsRead",
                   [](Campaign& c) { c.Missions[2].SetSquadronId(195); },
                   {"Flight 2: squadron 195 stands in squadron.dat after its first 190 records, "
                    "and Tarvik reads only those"},
                   [](ReferenceData& r) { StandAfterRead(r, {195}); }},
        // The record read is the one the massage uses.
        BrokenCase{"SquadronReadAndAfterTheRecordsRead",
                   [](Campaign& c) { c.Missions[2].SetSquadronId(7); },
                   {},
                   [](ReferenceData& r) { StandAfterRead(r, {7}); }},
        BrokenCase{"NationBeyondTheTables",
                   [](Campaign& c) { c.Missions[2].SetSquadronId(7); },
                   {"Flight 2: squadron 7 is of nation 5 in squadron.dat, but Tarvik knows "
                    "nations 0 to 4 only (the massage gives its fighter flights 2 planes)"},
                   [](ReferenceData& r) { SetNation(r, 7, 5); }},
        BrokenCase{"NegativeNation",
                   [](Campaign& c) { c.Missions[2].SetSquadronId(7); },
                   {"Flight 2: squadron 7 is of nation -1 in squadron.dat, but Tarvik knows "
                    "nations 0 to 4 only (the massage gives its fighter flights 2 planes)"},
                   [](ReferenceData& r) { SetNation(r, 7, -1); }},
        BrokenCase{"UnknownMissionType",
                   [](Campaign& c) { c.Missions[2].SetMissionType(14); },
                   {"Flight 2: mission type 14 is not a known code"}},
        BrokenCase{"UnknownAction",
                   [](Campaign& c) { c.Missions[2].Waypoints[1].Action = 15; },
                   {"Flight 2, waypoint 2: action 15 is not a known code"}},
        BrokenCase{"UnknownFormation",
                   [](Campaign& c) { c.Missions[2].Waypoints[2].Formation = 17; },
                   {"Flight 2, waypoint 3: formation 17 is not a known code"}},
        // Rows 43 to 50 of the aircraft table exist but Brenlow.txt never fills them.
        // The flight size check gives the flight's empty slots the aircraft of its first.
        BrokenCase{"EmptyFirstPlaneSlot",
                   [](Campaign& c) { c.Missions[2].PlaneTypes[0] = kEmptySlot; },
                   {"Flight 2, plane 1: the slot is empty; the massage takes the flight's "
                    "aircraft from it, so it may write planes without an aircraft"}},
        BrokenCase{"AircraftWithoutARow",
                   [](Campaign& c) { c.Missions[0].PlaneTypes[1] = 43; },
                   {"Flight 0, plane 2: aircraft type 43 has no row in Brenlow.txt"}},
        BrokenCase{"AircraftBeyondTable",
                   [](Campaign& c) { c.Missions[0].PlaneTypes[1] = 51; },
                   {"Flight 0, plane 2: aircraft type 51 has no row in Brenlow.txt"}}),
    CaseName());

// The massage counts only Escort missions as escorts: a flight of another type that names a
// flight neither meets it at a rendevous waypoint nor adds to its escorts.
TEST(CampaignCheck, ANonEscortNamingAFlightIsNoEscortOfIt) {
    // Either number would show a wrong count: with 0, flight 0 would have two escorts for one
    // rendevous; with 2, the flight would escort itself without a rendevous to meet at.
    for (const std::int32_t named : {0, 2}) {
        SCOPED_TRACE(named);
        Campaign campaign = SoundCampaign();
        campaign.Missions[2].SetEscortFlag(1);
        campaign.Missions[2].EscortedFlightId = named;
        EXPECT_THAT(CampaignProblems(campaign, Reference()), IsEmpty());
    }
}

// The three faults lie in the campaign, a waypoint and a flight, and none hides another. The
// campaign's own problem comes first, then those of the flights in order.
TEST(CampaignCheck, ListsEveryProblemInOnePass) {
    Campaign campaign = SoundCampaign();
    campaign.PlayerFlightId = -1;
    campaign.Missions[0].Waypoints[0].Action = 200;
    campaign.Missions[2].SetMissionType(-1);
    EXPECT_THAT(CampaignProblems(campaign, Reference()),
                ElementsAre("PlayerFlightId -1 names no flight",
                            "Flight 0, waypoint 1: action 200 is not a known code",
                            "Flight 2: mission type -1 is not a known code"));
}

TEST(CampaignCheck, LeavesDroppedFlightsOut) {
    Campaign campaign = SoundCampaign();
    // Were it checked, this flight would give several problems: mission type 99, action 255, and
    // number 9 at position 3.
    campaign.Missions.push_back(Flight(99, {255}));
    campaign.Missions.back().SetFlightId(9);
    // MissionDropped runs parallel to Missions, so the added flight needs its own entry at the
    // same index.
    campaign.MissionDropped.push_back(kDropped);
    EXPECT_THAT(CampaignProblems(campaign, Reference()), IsEmpty());
}

TEST(CampaignCheck, WaypointsBeyondTheirCountAreIgnored) {
    Campaign campaign = SoundCampaign();
    // Flight 2 uses three waypoints, indices 0 to 2, so index 5 is a slot outside its route and
    // its unknown action does not count.
    campaign.Missions[2].Waypoints[5].Action = 99;
    EXPECT_THAT(CampaignProblems(campaign, Reference()), IsEmpty());
}

}  // namespace
}  // namespace tarvik::test
