// Tests of the change list: what the massage did to each flight, escorts renumbered or repaired.
#include "report/change_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "massage/massage_sequence.h"
#include "reference/campaign_codes.h"
#include "support/case_name.h"
#include "support/mission_fixtures.h"
#include "support/recording_sink.h"
#include "support/reference_fixtures.h"
#include "support/scripted_sequence.h"

namespace tarvik::test {

void PrintTo(const FlightState& state, std::ostream* out) {
    *out << state.flightId << ' ' << state.missionName << ' ' << state.numAircraft << ' '
         << (state.cruiseAltitude ? std::to_string(*state.cruiseAltitude) : "-");
}

void PrintTo(const FlightChange& change, std::ostream* out) {
    *out << change.squadronName << " {";
    PrintTo(change.before, out);
    *out << "} -> ";
    if (change.after) {
        *out << '{';
        PrintTo(*change.after, out);
        *out << '}';
    } else {
        *out << "dropped by step " << (change.droppedBy ? static_cast<int>(*change.droppedBy) : -1);
    }
    *out << (change.escortRenumbered ? ", escort renumbered" : "")
         << (change.escortRepaired ? ", escort repaired" : "");
}

namespace {

namespace action = waypoint_action;

constexpr std::int32_t kCruiseWord = 100;  // 3200 in the report's unit
constexpr std::int32_t kBalloonDefense = 8;

// Bombs fly at 3000 to 5000 on aircraft 0, no other mission type changes altitudes; class 3
// Bombers become Recon below a draw of 0.5.
ReferenceData ChangeReference() {
    ReferenceData reference = BalancingReference();
    struct PlaneRange {
        std::int32_t missionType;
        std::int16_t minPlanes;
        std::int16_t maxPlanes;
    };
    for (const PlaneRange& range : {PlaneRange{mission_type::Bomb, 2, 6},
                                    {mission_type::Recon, 1, 3},
                                    {mission_type::Attack, 2, 4},
                                    {4, 3, 3},
                                    {mission_type::Escort, 2, 4},
                                    {kBalloonDefense, 5, 5}}) {
        SetPlaneRange(reference, range.missionType, range.minPlanes, range.maxPlanes);
    }
    reference.setup.MissionTypeTable[0].MinAlt = 3000;
    reference.setup.MissionTypeTable[0].MaxAlt = 5000;
    reference.setup.AircraftTable[0].MaxAlt = 6000;
    reference.setup.RetypeOdds[0] = {0.5, 0.25, 0.25};
    return reference;
}

// Takeoff, then `second`, then `third` at the cruise altitude 3200, then Land.
MissionRecord Route(MissionRecord mission, std::uint8_t second, std::uint8_t third) {
    mission = WithActions(std::move(mission), {action::Takeoff, second, third, action::Land});
    // Only the third waypoint gets an altitude. On an escort's route that waypoint has the Escort
    // action, which doesn't count as cruising, so flights 4 and 7 are expected without a cruise
    // altitude in spite of this word.
    mission.Waypoints[2].AltitudeWord = kCruiseWord;
    return mission;
}

// The player flies Attack (2) flight 1 for squadron 11 (nation 1), which also flies flight 2;
// flights 3, 5 and 6 are of squadron 12 (nation 2), 0, 4 and 7 of squadron 13 (nation 3), 8 of
// squadron 10 (nation 0). Flight 0 flies CAP (4), 3, 5 and 8 are Bombs (0), 5 of class 3;
// flight 4 escorts 3 and flight 7 escorts 8.
Campaign ChangeCampaign() {
    Campaign campaign = CampaignOf(
        {Route(Flight(13, 4, 3), action::Navigate, action::Patrol),
         Route(WithPilots(Flight(11, 2, 3), {1, 2, 3}), action::Navigate, action::Patrol),
         Route(Flight(11, 2, 2), action::Navigate, action::Patrol),
         Route(Flight(12, 0, 4), action::Rendevous, action::Patrol),
         Route(EscortOf(3, Flight(13, 7, 2)), action::Navigate, action::Escort),
         Route(Flight(12, 0, 2, 3), action::Navigate, action::Patrol),
         Route(Flight(12, kBalloonDefense, 5), action::Navigate, action::Patrol),
         Route(EscortOf(8, Flight(13, 7, 2)), action::Navigate, action::Escort),
         Route(Flight(10, 0, 3), action::Rendevous, action::Patrol)},
        1);
    campaign.values.NoOffensivePatrols = 1;
    return campaign;
}

// The values are used up in the order in which the massage draws, so a step that draws once more
// or once less shifts all later ones. A size draw picks from the mission type's range: 0.75 over 2
// to 6 planes gives 2 + 3 = 5 for flight 8, where 3 is the whole part of 0.75 * 5.
const std::vector<float> kChangeCampaignDraws = {
    // Per mission: the altitude of bomber 3 (3000), the class rule of bomber 5 (Recon), the
    // altitude of bomber 8 (4000).
    0.0f, 0.1f, 0.5f,
    // Flight sizes, r and r2 for flights 0 and 3 to 8: flight 3 takes 6 planes and is dropped.
    0.2f, 0.9f, 0.99f, 0.1f, 0.0f, 0.9f, 0.5f, 0.0f, 0.3f, 0.9f, 0.5f, 0.9f, 0.75f, 0.9f,
    // The player's squadron: the player's flight takes 2 of the 3 pilots, flight 2 needs 3.
    0.0f, 0.5f};

FlightState State(std::int32_t flightId, std::string_view missionName, std::int32_t planes,
                  std::optional<std::int32_t> altitude) {
    FlightState state;
    state.flightId = flightId;
    state.missionName = missionName;
    state.numAircraft = planes;
    state.cruiseAltitude = altitude;
    return state;
}

struct EscortEffect {
    bool renumbered = false;
    bool repaired = false;
};

FlightChange Kept(std::string squadron, FlightState before, FlightState after,
                  EscortEffect escort = {}) {
    FlightChange change;
    change.squadronName = std::move(squadron);
    change.before = before;
    change.after = after;
    change.escortRenumbered = escort.renumbered;
    change.escortRepaired = escort.repaired;
    return change;
}

// The lines with the platform's own line ends.
std::string Lines(std::initializer_list<std::string_view> lines) {
#ifdef _WIN32
    constexpr std::string_view kLineEnd = "\r\n";
#else
    constexpr std::string_view kLineEnd = "\n";
#endif
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line).append(kLineEnd);
    }
    return text;
}

FlightChange Dropped(std::string squadron, FlightState before, DropReason reason) {
    FlightChange change;
    change.squadronName = std::move(squadron);
    change.before = before;
    change.droppedBy = reason;
    return change;
}

// The text in `what` appears only in failure messages and takes no part in the comparison.
struct ExpectedChange {
    const char* what;
    FlightChange change;
};

TEST(ChangeListTest, ListsWhatTheMassageDidToEachFlightOfASmallCampaign) {
    const ReferenceData reference = ChangeReference();
    const Campaign asRead = ChangeCampaign();
    Campaign massaged = asRead;
    ScriptedSequence random(kChangeCampaignDraws);
    RecordingSink sink;
    const MassageOutcome outcome = RunMassage(massaged, reference, random, sink);
    ASSERT_EQ(random.Left(), 0u);
    ASSERT_TRUE(sink.messages.empty());

    const std::vector<ExpectedChange> expected = {
        {"unchanged", Kept("Three", State(0, "CAP", 3, 3200), State(0, "CAP", 3, 3200))},
        {"the player's flight resized from the pool",
         Kept("One", State(1, "Attack", 3, 3200), State(1, "Attack", 2, 3200))},
        {"dropped: one pilot left where two are the least",
         Dropped("One", State(2, "Attack", 2, 3200), DropReason::PlayerSquadronStaffing)},
        {"dropped at random", Dropped("Two", State(3, "Bomb", 4, 3200), DropReason::FlightSize)},
        {"escort of a dropped flight, flying no cruise altitude",
         Dropped("Three", State(4, "Escort", 2, std::nullopt), DropReason::EscortRepair)},
        {"retyped and renumbered",
         Kept("Two", State(5, "Bomb", 2, 3200), State(2, "Recon", 2, 3200))},
        {"dropped: four planes left of the budget, five the least",
         Dropped("Two", State(6, "Balloon Defense", 5, 3200), DropReason::SquadronBudget)},
        {"escort whose link follows its renumbered flight",
         Kept("Three", State(7, "Escort", 2, std::nullopt), State(3, "Escort", 3, std::nullopt),
              {.renumbered = true})},
        {"renumbered, resized, new altitude",
         Kept("Zero", State(8, "Bomb", 3, 3200), State(4, "Bomb", 5, 4000))},
    };

    const std::vector<FlightChange> changes =
        ListFlightChanges(asRead, massaged, outcome.dropReasons, reference);
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i], expected[i].change) << "flight " << i << ": " << expected[i].what;
    }
    EXPECT_TRUE(changes[0].Unchanged());
    EXPECT_EQ(massaged.Missions[7].EscortedFlightId, 4);

    // Aligned columns, one header line; a dropped flight shows its values as read, and a line
    // tells what an altitude of "-" means.
    EXPECT_EQ(
        ChangeListText(changes),
        Lines({
            "Flight  New  Squadron  Mission          Planes  Altitude      Change",
            "0       0    Three     CAP              3       3200          unchanged",
            "1       1    One       Attack           3 -> 2  3200          resized",
            "2       -    One       Attack           2       3200          dropped by the player's "
            "squadron staffing",
            "3       -    Two       Bomb             4       3200          dropped by the flight "
            "size check",
            "4       -    Three     Escort           2       -             dropped by the escort "
            "repair",
            "5       2    Two       Bomb -> Recon    2       3200          renumbered, retyped",
            "6       -    Two       Balloon Defense  5       3200          dropped by the squadron "
            "budget",
            "7       3    Three     Escort           2 -> 3  -             renumbered, resized, "
            "escort renumbered",
            "8       4    Zero      Bomb             3 -> 5  3200 -> 4000  renumbered, resized, "
            "new "
            "altitude",
            "Altitude \"-\": no waypoint of the flight takes the cruise altitude",
        }));
}

TEST(ChangeListTest, AFlightThatLostItsEscortKeepsItsCruiseWaypoint) {
    // The middle rendevous waypoint kept its altitude and becomes Navigate in the escort repair;
    // the cruise altitude is still the one of the first waypoint the massage gave it. A type
    // outside the table is "Unknown"; the upper half of an altitude word is no altitude.
    MissionRecord waiting = WithActions(
        Flight(12, 30, 2),
        {action::Takeoff, action::Navigate, action::Rendevous, action::Patrol, action::Land});
    waiting.Waypoints[2].AltitudeWord = kCruiseWord;
    waiting.Waypoints[3].AltitudeWord = kCruiseWord;
    const Campaign asRead = CampaignOf({waiting}, 0);
    Campaign massaged = asRead;
    massaged.Missions[0].Waypoints[2].Action = action::Navigate;
    massaged.Missions[0].Waypoints[3].AltitudeWord = 0x7FFF'0000 | 150;

    const std::vector<FlightChange> changes =
        ListFlightChanges(asRead, massaged, {}, BalancingReference());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Kept("Two", State(0, "Unknown", 2, 3200), State(0, "Unknown", 2, 4800),
                               {.repaired = true}));
    EXPECT_EQ(ChangeListText(changes),
              Lines({"Flight  New  Squadron  Mission  Planes  Altitude      Change",
                     "0       0    Two       Unknown  2       3200 -> 4800  new altitude, escort "
                     "repaired"}));
    EXPECT_EQ(ChangeListText({}),
              Lines({"Flight  New  Squadron  Mission  Planes  Altitude  Change"}));
}

struct EscortLinkCase {
    const char* name;
    std::int32_t escortFlag;
    std::int32_t escortedAfter;  // the flight named after the massage; 3 before it
    bool renumbered;
};

void PrintTo(const EscortLinkCase& linkCase, std::ostream* out) {
    *out << linkCase.name;
}

class EscortLinkTest : public ::testing::TestWithParam<EscortLinkCase> {};

// The escort repair moves the number an Escort mission names whatever its flag, but only a
// record with a positive flag has an escort, and its number, in the file.
TEST_P(EscortLinkTest, IsRenumberedOnlyWhereTheRecordHasAnEscort) {
    const EscortLinkCase& c = GetParam();
    MissionRecord escort = EscortOf(3, Flight(12, mission_type::Escort, 2));
    escort.SetEscortFlag(c.escortFlag);
    const Campaign asRead = CampaignOf({escort}, 0);
    Campaign massaged = asRead;
    massaged.Missions[0].EscortedFlightId = c.escortedAfter;

    const std::vector<FlightChange> changes =
        ListFlightChanges(asRead, massaged, {}, BalancingReference());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].escortRenumbered, c.renumbered);
    EXPECT_EQ(changes[0].Unchanged(), !c.renumbered);
}

INSTANTIATE_TEST_SUITE_P(Flags, EscortLinkTest,
                         ::testing::Values(EscortLinkCase{"EscortRenumbered", 1, 2, true},
                                           EscortLinkCase{"EscortKept", 1, 3, false},
                                           EscortLinkCase{"FlagZero", 0, 2, false},
                                           EscortLinkCase{"FlagBelowZero", -1, 2, false}),
                         CaseName());

TEST(ChangeListTest, CampaignsOfDifferentFlightsAreRefused) {
    const Campaign asRead = ChangeCampaign();
    Campaign other = asRead;
    // Both parallel lists lose their last entry, so the shorter campaign is consistent in itself
    // and differs from the original only in having eight flights instead of nine.
    other.Missions.pop_back();
    other.MissionDropped.pop_back();
    EXPECT_THROW(ListFlightChanges(asRead, other, {}, ChangeReference()), std::invalid_argument);
}

}  // namespace
}  // namespace tarvik::test
