// Tests of the mission report: the hand-worked report, empty slots, totals, failed writes.
#include "report/mission_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/error.h"
#include "files/safe_file_writer.h"
#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/mission_fixtures.h"
#include "support/string_output.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

// Reads raw bytes, so that the "\r\n" line ends and bytes beyond ASCII are compared as stored.
std::string ReadText(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string ReportText(const Campaign& campaign, const ReferenceData& reference) {
    StringOutput output;
    WriteMissionReport(output, campaign, reference);
    return output.Text();
}

std::string GoldenReport() {
    return ReadText(fs::path(TARVIK_REPORT_TEST_DATA) / "golden_report.txt");
}

ReferenceData FixtureReference() {
    ReferenceData reference;
    reference.setup.AircraftTable[0].AircraftName = "Sopwith Camel";
    reference.setup.AircraftTable[3].AircraftName = "Albatros D.III";
    reference.setup.AircraftTable[50].AircraftName = "SPAD XIII";
    // Squadron 9 is flown but not listed; 7 is listed but not flown.
    reference.roster = SquadronRoster(
        {{5, 0, 1, "Jasta 11"}, {7, 0, 3, "No. 56 Sqn"}, {200, 0, 2, "Escadrille N\xB0 3"}});
    return reference;
}

// Has to run before single slots are set, since it overwrites all of them.
void EmptyAllSlots(MissionRecord& mission) {
    mission.PlaneTypes.fill(kEmptySlot);
    mission.PilotIds.fill(kEmptySlot);
    mission.SlotExtras.fill(kEmptySlot);
}

// Takes the altitude word unsigned so that a value with the top bit set, such as 0x8000FFFF, can
// be written plainly; the cast keeps its bits.
WaypointRecord Waypoint(std::int32_t longitude, std::int32_t latitude, std::uint32_t altitudeWord,
                        std::uint8_t action, std::uint8_t formation) {
    WaypointRecord waypoint;
    waypoint.Longitude = longitude;
    waypoint.Latitude = latitude;
    waypoint.AltitudeWord = static_cast<std::int32_t>(altitudeWord);
    waypoint.Action = action;
    waypoint.Formation = formation;
    return waypoint;
}

// A renumbered campaign of four slots, the second one dropped.
Campaign FixtureCampaign() {
    Campaign campaign;
    campaign.PlayerFlightId = 0;
    campaign.KeptMissionCount = 3;
    campaign.Missions.resize(4);
    // Parallel to the missions, with -1 for a dropped one; the three zeros must agree with
    // KeptMissionCount.
    campaign.MissionDropped = {0, -1, 0, 0};

    // A bomber flight with plane slots 2 and 3 empty and a plane beyond NumAircraft that is
    // not listed; pilots come from all 12 stored slots, the in-memory 13th is never listed.
    MissionRecord& bomber = campaign.Missions[0];
    EmptyAllSlots(bomber);
    bomber.SetFlightId(0);
    bomber.SetSquadronId(5);
    bomber.SetMissionType(0);
    // Covers plane slots 0 to 3, empty ones included, which puts the plane in slot 4 just outside.
    bomber.SetNumAircraft(4);
    bomber.PlaneTypes[0] = 3;
    bomber.PlaneTypes[3] = 50;
    bomber.PlaneTypes[4] = 3;
    bomber.PilotIds[0] = 101;
    bomber.PilotIds[3] = 104;
    bomber.PilotIds[11] = 112;
    bomber.PilotIds[12] = 113;
    bomber.SetWaypointCount(3);
    // The altitude words have bits set above the low 16: here the low half is 0x012F, or 303, and
    // in the next one 0xFFFF, or 65535, in a word that is negative as a signed number.
    bomber.Waypoints[0] = Waypoint(120000, -4500, 0x0012012F, 10, 14);
    bomber.Waypoints[1] = Waypoint(-1, 0, 0x8000FFFF, 200, 255);
    // The coordinates are the largest and smallest 32-bit values. The smallest is written as a
    // subtraction because 2147483648 itself doesn't fit an int.
    bomber.Waypoints[2] = Waypoint(2147483647, -2147483647 - 1, 0x00000064, 10, 15);

    // Dropped: it shows nowhere and adds no planes.
    MissionRecord& dropped = campaign.Missions[1];
    EmptyAllSlots(dropped);
    dropped.SetFlightId(1);
    dropped.SetSquadronId(9);
    dropped.SetMissionType(7);
    dropped.SetNumAircraft(3);
    dropped.SetEscortFlag(1);
    dropped.SetWaypointCount(1);
    dropped.Waypoints[0] = Waypoint(0, 0, 0, 10, 14);

    // The escort, from a squadron the roster does not list, with a plane type beyond the table.
    MissionRecord& escort = campaign.Missions[2];
    EmptyAllSlots(escort);
    // The same number as the dropped flight before it: the campaign is already renumbered, so kept
    // flights count on without a gap.
    escort.SetFlightId(1);
    escort.SetSquadronId(9);
    escort.SetMissionType(7);
    escort.SetNumAircraft(2);
    escort.SetEscortFlag(1);
    escort.EscortedFlightId = 0;
    escort.PlaneTypes[0] = 60;
    escort.PlaneTypes[1] = 0;
    escort.SetWaypointCount(1);

    // An Escort mission without the escort flag, no waypoints in use and all slots empty; the
    // unused first waypoint slot is not a rendevous.
    MissionRecord& unflagged = campaign.Missions[3];
    EmptyAllSlots(unflagged);
    unflagged.SetFlightId(2);
    unflagged.SetSquadronId(200);
    unflagged.SetMissionType(7);
    unflagged.SetNumAircraft(1);
    // With -1 instead of 0, a test for "not zero" would wrongly take this mission for an escort.
    unflagged.SetEscortFlag(-1);
    unflagged.Waypoints[0].Action = 10;
    return campaign;
}

TEST(MissionReportTest, MatchesTheReportWorkedOutByHand) {
    EXPECT_EQ(ReportText(FixtureCampaign(), FixtureReference()), GoldenReport());
}

TEST(MissionReportTest, ReplacesTheOldReportAndLeavesNothingElse) {
    const TemporaryFolder folder;
    const auto target = folder.WriteText("MissionReport.txt", "an old report");
    WriteMissionReport(target, FixtureCampaign(), FixtureReference());
    EXPECT_EQ(ReadText(target), GoldenReport());
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"MissionReport.txt"});
}

// A campaign that has nothing to report, either because it holds no missions or because all of
// them are dropped.
struct EmptyCase {
    const char* name;
    Campaign campaign;
};

void PrintTo(const EmptyCase& emptyCase, std::ostream* out) {
    *out << emptyCase.name;
}

class EmptyReportTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyReportTest, HoldsTheHeaderAndEightBlankLines) {
    // A printed number has a blank on both sides, and a blank line holds one space before its line
    // end, so these spaces belong to the expected bytes.
    std::string expected = "Player Flight ID :        0 \r\nMission Count    :        0 \r\n";
    for (int line = 0; line < 8; ++line) {
        expected += " \r\n";
    }
    EXPECT_EQ(ReportText(GetParam().campaign, FixtureReference()), expected);
}

Campaign AllDropped() {
    Campaign campaign = FixtureCampaign();
    // The mission records stay filled in; only the count and the marks say that nothing is kept,
    // so a report that went by the number of records would fail.
    campaign.KeptMissionCount = 0;
    campaign.MissionDropped.assign(campaign.Missions.size(), -1);
    return campaign;
}

INSTANTIATE_TEST_SUITE_P(NoMissionKept, EmptyReportTest,
                         ::testing::Values(EmptyCase{"NoMissions", Campaign{}},
                                           EmptyCase{"AllDropped", AllDropped()}),
                         CaseName());

// The lines of the squadron section, with the planes of each squadron's kept flights summed.
std::vector<std::string> SquadronLines(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.find("   Planes: ") != std::string::npos) {
            lines.push_back(line.substr(0, line.size() - 1));  // without the CR
        }
    }
    return lines;
}

struct TotalCase {
    const char* name;
    std::vector<std::int32_t> planes;  // NumAircraft of each flight of squadron 5
    std::vector<std::string> lines;
};

void PrintTo(const TotalCase& totalCase, std::ostream* out) {
    *out << totalCase.name;
}

class SquadronTotalTest : public ::testing::TestWithParam<TotalCase> {};

// Every total but zero is listed, a negative one as well: the stored counts are what they are.
TEST_P(SquadronTotalTest, ListsEveryTotalButZero) {
    std::vector<MissionRecord> flights;
    for (const std::int32_t planes : GetParam().planes) {
        flights.push_back(Flight(5, 0, planes));
    }
    EXPECT_EQ(SquadronLines(ReportText(CampaignOf(flights, 0), FixtureReference())),
              GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, SquadronTotalTest,
    ::testing::Values(
        TotalCase{"Positive", {4, 2}, {"Squadron: Jasta 11   ID    : 5   Nation: 1   Planes: 6"}},
        TotalCase{"Negative", {-3}, {"Squadron: Jasta 11   ID    : 5   Nation: 1   Planes: -3"}},
        TotalCase{"SummedBelowZero",
                  {2, -5},
                  {"Squadron: Jasta 11   ID    : 5   Nation: 1   Planes: -3"}},
        TotalCase{"SummedToZero", {3, -3}, {}}),
    CaseName());

TEST(MissionReportTest, AFailedWriteKeepsTheOldReportAndNamesTheFile) {
    const TemporaryFolder folder;
    const auto target = folder.WriteText("MissionReport.txt", "an old report");
    // Makes the existing report read-only, so that replacing it has to fail.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THAT([&] { WriteMissionReport(target, FixtureCampaign(), FixtureReference()); },
                ::testing::ThrowsMessage<FileError>(
                    ::testing::HasSubstr("MissionReport.txt: cannot be written")));
    EXPECT_EQ(ReadText(target), "an old report");
}

// As many bombers as the model holds, each with all its waypoints: a report of over 1 MB.
Campaign LargeCampaign() {
    MissionRecord bomber = FixtureCampaign().Missions[0];
    bomber.SetWaypointCount(kMaxWaypoints);
    // Repeats the first three waypoints over the rest, so waypoint 7 is a copy of waypoint 1.
    // Starting at 3 leaves the pattern itself untouched.
    for (std::size_t w = 3; w < bomber.Waypoints.size(); ++w) {
        bomber.Waypoints[w] = bomber.Waypoints[w % 3];
    }
    Campaign campaign;
    campaign.Missions.assign(kMaxMissions, bomber);
    campaign.MissionDropped.assign(kMaxMissions, 0);
    return campaign;
}

TEST(MissionReportTest, ALargeReportStreamsInPiecesToTheSameBytes) {
    const TemporaryFolder folder;
    const Campaign campaign = LargeCampaign();
    StringOutput caught;
    WriteMissionReport(caught, campaign, FixtureReference());
    // With more than two pieces at least one lies in the middle, so the comparison below covers
    // joins on both sides of a piece.
    ASSERT_GT(caught.PieceSizes().size(), 2u);

    const auto target = folder.WriteText("MissionReport.txt", "an old report");
    WriteMissionReport(target, campaign, FixtureReference());
    EXPECT_EQ(ReadText(target), caught.Text());
}

TEST(MissionReportTest, AWriteThatFailsOnTheWayKeepsTheOldReport) {
    const TemporaryFolder folder;
    const auto target = folder.WriteText("MissionReport.txt", "an old report");
    {
        // The failure comes after the first pieces have reached the temporary file.
        FaultyFileSystem files;
        files.failAfterBytes = 200000;
        SafeFileWriter writer(target, SafeWriteOptions{.forceToDisk = false}, files);
        SafeFileOutput output(writer);
        EXPECT_THROW(WriteMissionReport(output, LargeCampaign(), FixtureReference()), FileError);
    }
    EXPECT_EQ(ReadText(target), "an old report");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"MissionReport.txt"});
}

}  // namespace
}  // namespace tarvik::test
