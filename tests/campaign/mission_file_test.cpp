// Tests of the mission file: every field read and written back, its refusals, opens and writes.
#include "campaign/mission_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/companion_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/temporary_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tarvik::test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

// Builds a waypoint whose fields follow from the seed, so that a mixed-up field or record shows.
// Seed 2 gives longitude 1000002, latitude -2000002, altitude bytes 102, 2, 0x12 and 0x82,
// formation 2 and action value 2 * 3 - 40 = -34. The low altitude byte wraps for seeds above 155.
StoredWaypoint Waypoint(std::uint8_t action, std::uint8_t seed) {
    StoredWaypoint w;
    w.longitude = 1000000 + seed;
    w.latitude = -2000000 - seed;
    w.altitudeLow = static_cast<std::uint8_t>(100 + seed);
    w.altitudeHigh = seed % 3;
    // The two upper bytes are no part of the altitude, but they share its 32-bit word and must
    // survive a round trip.
    w.altitudeByte2 = 0x12;
    w.altitudeByte3 = static_cast<std::uint8_t>(0x80 | seed);  // top bit set
    w.formation = static_cast<std::uint8_t>(seed % 17);
    w.action = action;
    w.actionValue = seed * 3 - 40;
    w.filler = seed;
    return w;
}

// A campaign with an escort, a negative EscortFlag, 0 and 31 waypoints and unusual bytes.
std::vector<StoredMission> SampleMissions() {
    // The file stores 12 entries for each slot array. Entries beyond the three planes in use are
    // filled too, such as the pilot in the last slot, because writing back must keep them.
    // Squadron 200 is the highest one allowed.
    StoredMission plain;
    plain.flightId = 0;
    plain.squadronId = 200;
    plain.missionType = 0;
    plain.numAircraft = 3;
    plain.planeTypes = {4, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    plain.pilotIds = {191, 7, -1, 12, -1, -1, -1, -1, -1, -1, -1, 3};
    // The last entry is the smallest 32-bit integer, written as a subtraction because 2147483648
    // does not fit an int.
    plain.slotExtras = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -2147483647 - 1};
    plain.waypoints = {Waypoint(11, 1), Waypoint(10, 2), Waypoint(12, 3)};
    plain.tailValue = -99;
    plain.filler = 0xF0;

    // Takes both counts to their limits, 13 planes and 31 waypoints, and is the one sample that
    // stores an escorted flight.
    StoredMission escort;
    escort.flightId = 1;
    escort.squadronId = 3;
    escort.missionType = 7;
    escort.numAircraft = 13;
    escort.escortFlag = 1;
    escort.escortedFlightId = 0;
    escort.filler = 0x11;
    for (std::uint8_t j = 0; j < 31; ++j) {
        // The actions run from 0 to 15 and start again, so waypoint 16 has action 0.
        escort.waypoints.push_back(Waypoint(static_cast<std::uint8_t>(j % 16), j));
    }

    // A record without waypoints, for squadron 0, the lowest allowed. Standing last, it also gives
    // the truncation test a known end of file.
    StoredMission negativeFlag;
    negativeFlag.flightId = 2;
    negativeFlag.squadronId = 0;
    negativeFlag.escortFlag = -1;
    negativeFlag.escortedFlightId = 0x55555555;  // not stored: a negative flag carries none
    negativeFlag.filler = 0x80;
    return {plain, escort, negativeFlag};
}

// A bare record takes 364 bytes, a positive escort flag adds 4 for the escorted flight, and each
// waypoint adds 46. With the flag and three waypoints that is 364 + 4 + 138 = 506. A flag of -1
// drops the 4 again and leaves 502.
TEST(MissionFileTest, RecordSizesFollowWaypointsAndEscort) {
    MissionRecord mission;
    EXPECT_EQ(StoredRecordSize(mission), 364u);
    mission.SetEscortFlag(1);
    mission.SetWaypointCount(3);
    EXPECT_EQ(StoredRecordSize(mission), 506u);
    mission.SetEscortFlag(-1);
    EXPECT_EQ(StoredRecordSize(mission), 502u);
}

// The companion values are passed in separately because the mission file does not hold them. Empty
// ones do for tests that look at the records alone.
TEST(MissionFileTest, ReadsEveryNamedField) {
    const auto bytes = MissionFileBytes(1, SampleMissions());
    const Campaign campaign = ParseMissionFile(bytes, "c.mis", CampaignValues{});
    EXPECT_EQ(campaign.PlayerFlightId, 1);
    EXPECT_EQ(campaign.HeaderByte, 0xE7);
    EXPECT_EQ(campaign.MissionCount(), 3);
    EXPECT_EQ(campaign.KeptMissionCount, 3);
    // Every mission starts unmarked, and the kept count starts equal to the number read.
    EXPECT_EQ(campaign.MissionDropped, (std::vector<std::int16_t>{0, 0, 0}));

    const MissionRecord& plain = campaign.Missions[0];
    EXPECT_EQ(plain.SquadronId(), 200);
    EXPECT_EQ(plain.NumAircraft(), 3);
    EXPECT_EQ(plain.WaypointCount(), 3);
    EXPECT_EQ(plain.EscortedFlightId, 0);
    EXPECT_EQ(plain.PlaneTypes[2], 5);
    EXPECT_EQ(plain.PilotIds[0], 191);
    EXPECT_EQ(plain.SlotExtras[11], -2147483647 - 1);
    EXPECT_EQ(plain.TailValue, -99);
    // The records have 13 slots where the file stores 12, so the last one has to keep its zero.
    for (const auto* slots : {&plain.PlaneTypes, &plain.PilotIds, &plain.SlotExtras}) {
        EXPECT_EQ((*slots)[12], 0) << "the 13th slot is never read";
    }
    const WaypointRecord& second = plain.Waypoints[1];
    EXPECT_EQ(second.Longitude, 1000002);
    EXPECT_EQ(second.Latitude, -2000002);
    // Compared as unsigned because the top bit makes the stored word negative. Read low byte
    // first, the bytes 0x66, 0x02, 0x12 and 0x82 give 0x82120266.
    EXPECT_EQ(static_cast<std::uint32_t>(second.AltitudeWord), 0x82120266u);
    // The altitude comes from the two lower bytes alone, in steps of 32: 32 * (2 * 256 + 102) = 32
    // * 614 = 19648. Taking in the upper bytes would give a wildly different number.
    EXPECT_EQ(WaypointAltitude(second), 32 * (2 * 256 + 102));
    EXPECT_EQ(second.Action, 10);
    EXPECT_EQ(second.Formation, 2);
    EXPECT_EQ(second.ActionValue, -34);
    // Waypoints 0 to 2 are in use, so index 3 is the first slot that the file does not fill.
    EXPECT_EQ(plain.Waypoints[3], WaypointRecord{}) << "unused waypoint slots stay zero";

    EXPECT_EQ(campaign.Missions[1].MissionType(), 7);
    EXPECT_EQ(campaign.Missions[1].WaypointCount(), 31);
    EXPECT_EQ(campaign.Missions[2].EscortFlag(), -1);
    // The sample sets 0x55555555 here. Reading an escorted flight after a negative flag would take
    // 4 bytes of the following field and shift the rest of the record.
    EXPECT_EQ(campaign.Missions[2].EscortedFlightId, 0);
}

// Covers the bytes that no named field is checked for, such as the fillers: whatever the reader
// drops or the writer makes up shows as a difference.
TEST(MissionFileTest, UnchangedCampaignWritesBackByteForByte) {
    const auto bytes = MissionFileBytes(1, SampleMissions());
    EXPECT_EQ(SerializeMissionFile(ParseMissionFile(bytes, "c.mis", CampaignValues{})), bytes);
}

// A count of zero is valid, and the file then ends right after its 17 header bytes.
TEST(MissionFileTest, EmptyCampaignIsTheHeaderAlone) {
    const auto bytes = MissionFileBytes(0, {});
    const Campaign campaign = ParseMissionFile(bytes, "c.mis", CampaignValues{});
    EXPECT_EQ(campaign.MissionCount(), 0);
    EXPECT_EQ(SerializeMissionFile(campaign), bytes);
    EXPECT_EQ(bytes.size(), kMissionFileHeaderSize);
}

// Extra bytes at the end are accepted when parsing, unlike missing ones, and are lost on writing.
// The result is therefore compared with the file as it was before they were added.
TEST(MissionFileTest, BytesAfterTheLastRecordAreNotKept) {
    auto bytes = MissionFileBytes(1, SampleMissions());
    const auto original = bytes;
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_EQ(SerializeMissionFile(ParseMissionFile(bytes, "c.mis", CampaignValues{})), original);
}

// The writer leaves out records by their marks but takes the header's count from KeptMissionCount.
// Code that drops a mission has to change both, or the count would not match the records that
// follow it.
TEST(MissionFileTest, DroppedMissionsAreLeftOutAndTheCountIsKeptMissionCount) {
    auto missions = SampleMissions();
    Campaign campaign = ParseMissionFile(MissionFileBytes(1, missions), "c.mis", CampaignValues{});
    campaign.MissionDropped[1] = kDropped;
    campaign.KeptMissionCount = 2;
    const auto written = SerializeMissionFile(campaign);
    missions.erase(missions.begin() + 1);
    // The expected file is built from the two remaining missions, with 2 as the count in the
    // header.
    EXPECT_EQ(written, MissionFileBytes(1, missions, 2));
}

// Cuts the file at each possible length, so every field of each sample record is at some point the
// one that is incomplete. None of these cuts may be accepted or read past the end.
TEST(MissionFileTest, EveryPrefixIsRefused) {
    const auto bytes = MissionFileBytes(1, SampleMissions());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> prefix(bytes.begin(),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(size));
        // Below 17 bytes the header itself is incomplete. At exactly 17 it is whole and promises
        // three missions, so the message changes to a field that runs past the end. The field's
        // name varies with the cut, hence the check of beginning and ending alone.
        const std::string ending =
            size < kMissionFileHeaderSize
                ? " (" + std::to_string(size) + " of 17 bytes; is it a campaign mission file?)"
                : " runs past its " + std::to_string(size) + " bytes)";
        EXPECT_THAT([&] { ParseMissionFile(prefix, "campgn01.mis", CampaignValues{}); },
                    ThrowsMessage<FileError>(AllOf(StartsWith("campgn01.mis: "), EndsWith(ending))))
            << "a prefix of " << size << " bytes";
    }
}

// Missions are numbered from 0, so the last of three is mission 2. Its SlotExtras are the last 12
// * 4 = 48 bytes of the file. Adding the 10 removed bytes back and taking off 48 gives their first
// byte.
TEST(MissionFileTest, TruncationMessageGivesMissionAndBytes) {
    auto bytes = MissionFileBytes(0, SampleMissions());
    bytes.resize(bytes.size() - 10);
    EXPECT_THAT(
        [&] { ParseMissionFile(bytes, "campgn01.mis", CampaignValues{}); },
        ThrowsMessage<FileError>("campgn01.mis: the file is too short for mission 2 "
                                 "(SlotExtras from byte " +
                                 std::to_string(bytes.size() + 10 - 48) + " runs past its " +
                                 std::to_string(bytes.size()) + " bytes)"));
}

// Said first what the file is to the player, then in brackets what of it shows that.
TEST(MissionFileTest, AFileThatIsNoCampaignIsSaidToBeNone) {
    // Returns "accepted" when nothing is thrown, so a file wrongly let through fails the
    // comparison with a readable word.
    const auto messageOf = [](const std::string& contents, const std::string& name) {
        try {
            ParseMissionFile(std::vector<std::uint8_t>(contents.begin(), contents.end()), name,
                             CampaignValues{});
        } catch (const FileError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    const std::string setupText = "Campaign periods: label then flight size factor\r\n";
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end. Bytes 13 to 16 are ff ff ff 7f, low byte first, which makes 2147483647.
    const std::string binary("\x01\x00\x00\x00\x02\x00\x00\x00\x0c\x00\x00\x00\x00\xff\xff\xff\x7f",
                             17);
    EXPECT_EQ(messageOf(binary, "campgn01.mis"),
              "campgn01.mis: this is not a campaign mission file (its header gives 2147483647 "
              "missions at byte 13; a campaign holds 0 to 201)");
    EXPECT_EQ(messageOf("", "campgn01.mis"),
              "campgn01.mis: the file ends inside its header (0 of 17 bytes; is it a campaign "
              "mission file?)");
    // Twelve characters of readable text are still reported as a short header: the length is
    // checked before the contents are judged to be text.
    EXPECT_EQ(messageOf("Campaign per", "campgn01.mis"),
              "campgn01.mis: the file ends inside its header (12 of 17 bytes; is it a campaign "
              "mission file?)");
    // A text renamed to .mis, whose bytes 13 to 16 ("ods:") would give 980640879 missions: the
    // message says where the campaigns are instead.
    EXPECT_EQ(messageOf(setupText, "campgn01.mis"),
              "campgn01.mis: this is a text file, not a campaign mission file (those are the "
              "campgn??.mis files in the simulator's campaign folder)");
    // The same contents as above under another name. The ending, here in upper case, turns "text
    // file" into "setup file".
    EXPECT_EQ(messageOf(setupText, "Utility8/TARVIK.INI"),
              "Utility8/TARVIK.INI: this is a setup file, not a campaign mission file (those are "
              "the campgn??.mis files in the simulator's campaign folder)");
}

// One value to be put over a valid file, and the message it must give. The values lie just outside
// their limits, such as 202 missions where 201 are allowed, or 32 waypoints where 31 are.
struct LimitCase {
    const char* name;
    // Offsets within a record are written after the 17 header bytes: WaypointCount stands at 192
    // in its record, so at 17 + 192 = 209 in the file, the number that the message names.
    std::size_t offset;  // from the start of the file
    std::int32_t value;
    const char* message;
};

class OutOfLimitsTest : public ::testing::TestWithParam<LimitCase> {};

// Starts from a valid file and overwrites 4 bytes, so the patched value is the one reason for a
// refusal. The file keeps its length, which means the limit has to be checked before the count is
// used to find later fields.
TEST_P(OutOfLimitsTest, IsRefused) {
    auto bytes = MissionFileBytes(0, SampleMissions());
    ByteBuilder patch;
    patch.Int32(GetParam().value);
    std::copy(patch.Get().begin(), patch.Get().end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(GetParam().offset));
    EXPECT_THAT([&] { ParseMissionFile(bytes, "c.mis", CampaignValues{}); },
                ThrowsMessage<FileError>(GetParam().message));
}

// The first record starts at byte 17.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfLimitsTest,
    ::testing::Values(
        LimitCase{"CountAbove201", 13, 202,
                  "c.mis: this is not a campaign mission file (its header gives 202 missions at "
                  "byte 13; a campaign holds 0 to 201)"},
        LimitCase{"NegativeCount", 13, -1,
                  "c.mis: this is not a campaign mission file (its header gives -1 missions at "
                  "byte 13; a campaign holds 0 to 201)"},
        LimitCase{"Waypoints", 17 + 192, 32,
                  "c.mis: mission 0 has 32 waypoints; a mission has 0 to 31 (WaypointCount at "
                  "byte 209)"},
        LimitCase{"NegativeWaypoints", 17 + 192, -1,
                  "c.mis: mission 0 has -1 waypoints; a mission has 0 to 31 (WaypointCount at "
                  "byte 209)"},
        LimitCase{"Planes", 17 + 28, 14,
                  "c.mis: mission 0 has 14 planes; a mission has at most 13 (NumAircraft at byte "
                  "45)"},
        LimitCase{"Squadron", 17 + 4, 201,
                  "c.mis: mission 0 flies for squadron 201; squadrons are numbered 0 to 200 "
                  "(SquadronId at byte 21)"},
        LimitCase{"NegativeSquadron", 17 + 4, -1,
                  "c.mis: mission 0 flies for squadron -1; squadrons are numbered 0 to 200 "
                  "(SquadronId at byte 21)"}),
    CaseName());

// The stages follow the order of the reads. The mission file is opened and recognised first, and
// its companion is looked for afterwards, so each error names the file that is at fault.
TEST(MissionFileTest, ReadCampaignOpensTheMissionFileThenReadsTheCompanionFile) {
    const TemporaryFolder folder;
    // A mistyped name is reported as typed, not as the companion file it would have.
    const auto mistyped = folder.Path() / "campgn1.mis";
    EXPECT_THAT([&] { ReadCampaign(mistyped); },
                ThrowsMessage<FileError>(DisplayName(mistyped) +
                                         ": cannot be opened: the file does not exist"));
    const auto mission = folder.Write("campgn01.mis", MissionFileBytes(0, SampleMissions()));
    // The mission file is valid now, so the missing companion is what is left to report. Its
    // message names the mission file as well, since the user never typed the companion's name.
    EXPECT_THAT([&] { ReadCampaign(mission); },
                ThrowsMessage<FileError>(DisplayName(folder.Path() / "campgn01.dat") +
                                         ": the campaign's companion file (kept by the simulator "
                                         "beside campgn01.mis) cannot be opened: the file does "
                                         "not exist"));
    // A file that is no campaign at all is said to be none, rather than to lack its companion.
    const std::string setupText = "Campaign periods: label then flight size factor\r\n";
    const auto setup =
        folder.Write("Tarvik.ini", std::vector<std::uint8_t>(setupText.begin(), setupText.end()));
    // No Tarvik.dat exists either, yet the message is about the setup file itself.
    EXPECT_THAT([&] { ReadCampaign(setup); },
                ThrowsMessage<FileError>(StartsWith(
                    DisplayName(setup) + ": this is a setup file, not a campaign mission file (")));
    // Day 1287 is the last threshold, hence period 6. The arguments after it are the patrol value
    // 1 and the front direction 2.
    folder.Write("campgn01.dat", CompanionFileBytes(kPeriodOrigin + 1287, 1, 2));
    const Campaign campaign = ReadCampaign(mission).campaign;
    EXPECT_EQ(campaign.values.CampaignPeriod, 6);
    EXPECT_EQ(campaign.values.FrontDirection, 2);
    EXPECT_EQ(campaign.MissionCount(), 3);
}

// The largest campaign there is: 201 missions of 31 waypoints, each escorting, which takes every
// byte the reader reads. A file larger than that is no campaign mission file, however it starts,
// and is refused unread: one byte more, or a gigabyte of zeros, which would read as a header of
// no missions.
TEST(MissionFileTest, TheLargestCampaignIsReadAndALargerFileIsNone) {
    // Mission i escorts flight 200 - i, so the last one, 200, escorts flight 0. The differing
    // values let the checks below tell the last record from its neighbours.
    std::vector<StoredMission> missions(kMaxMissions);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        StoredMission& mission = missions[i];
        mission.flightId = static_cast<std::int32_t>(i);
        mission.squadronId = static_cast<std::int32_t>(i % 200);
        mission.escortFlag = 1;
        mission.escortedFlightId = static_cast<std::int32_t>(200 - i);
        mission.filler = static_cast<std::uint8_t>(i);
        for (std::uint8_t w = 0; w < kMaxWaypoints; ++w) {
            mission.waypoints.push_back(Waypoint(w % 15, static_cast<std::uint8_t>(i + w)));
        }
    }
    std::vector<std::uint8_t> bytes = MissionFileBytes(0, missions);
    // The size is 17 + 201 * (364 + 4 + 31 * 46) = 17 + 201 * 1794 = 360611. If the record layout
    // or a limit changes, the constant has to follow, or valid campaigns would be refused.
    ASSERT_EQ(bytes.size(), kLargestMissionFileSize);
    const TemporaryFolder folder;
    const auto mission = folder.Write("campgn01.mis", bytes);
    // ReadCampaign needs a companion file even where its values do not matter.
    folder.Write("campgn01.dat", CompanionFileBytes(0, 0, 0));
    const OpenedCampaign opened = ReadCampaign(mission);
    EXPECT_EQ(opened.campaign.MissionCount(), kMaxMissions);
    EXPECT_EQ(opened.campaign.Missions[200].EscortedFlightId, 0);
    EXPECT_EQ(opened.campaign.Missions[200].Waypoints[30].Action, 30 % 15);
    // Nothing is left behind the last record, and the whole file went into the snapshot of its
    // source.
    EXPECT_EQ(opened.bytesAfterRecords, 0U);
    EXPECT_EQ(opened.source.snapshot.hashed, kLargestMissionFileSize);
    EXPECT_EQ(SerializeMissionFile(opened.campaign), bytes);

    // The first size adds a single zero after a complete campaign. The parser would ignore such a
    // byte, so the refusal can come from the size limit alone.
    for (const std::uint64_t size :
         {std::uint64_t{kLargestMissionFileSize} + 1, std::uint64_t{1} << 30}) {
        SCOPED_TRACE(size);
        // Growing the file keeps its valid start and fills the rest with zeros.
        std::filesystem::resize_file(mission, size);
        EXPECT_THAT([&] { ReadCampaign(mission); },
                    ThrowsMessage<FileError>(
                        DisplayName(mission) + ": this is not a campaign mission file (it holds " +
                        std::to_string(size) + " bytes; the largest campaign takes 360611)"));
    }
}

#ifndef _WIN32
// A pipe or a device behind the mission file's name is refused at once, before its companion
// file is looked for: a pipe would keep the open waiting, a device give bytes without end.
TEST(MissionFileTest, APipeOrADeviceIsRefusedAtOnce) {
    const TemporaryFolder folder;
    const auto pipe = folder.Path() / "campgn01.mis";
    // Opening a pipe for reading waits until some program opens it for writing. No one does here,
    // so a reader that opened it first would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT(
        [&] { ReadCampaign(pipe); },
        ThrowsMessage<FileError>(DisplayName(pipe) + ": cannot be read: it is a pipe, not a file"));
    const auto device = folder.Path() / "campgn02.mis";
    // A link to the device needs no special rights, while making a device node would. It also
    // shows that the kind of file is judged after following links.
    std::filesystem::create_symlink("/dev/zero", device);
    EXPECT_THAT([&] { ReadCampaign(device); },
                ThrowsMessage<FileError>(DisplayName(device) +
                                         ": cannot be read: it is a device, not a file"));
}
#endif

// On a file system that tells upper from lower case, the derived name matches no file and the
// folder has to be searched for another spelling. Period 1, from day 366, proves that the
// companion was really read.
TEST(MissionFileTest, TheCompanionFileIsFoundWhateverTheCaseOfItsName) {
    const TemporaryFolder folder;
    // Copied from a Windows install: the derived name would be CAMPGN01.dat.
    const auto mission = folder.Write("CAMPGN01.MIS", MissionFileBytes(0, SampleMissions()));
    folder.Write("CAMPGN01.DAT", CompanionFileBytes(kPeriodOrigin + 366, 0, 3));
    EXPECT_EQ(ReadCampaign(mission).campaign.values.CampaignPeriod, 1);
}

// Changes one action, writes the campaign and reads it again. The new file has the same length as
// the old, so the contents and the source have to show the difference.
TEST(MissionFileTest, WriteCampaignReplacesTheFile) {
    const TemporaryFolder folder;
    const auto bytes = MissionFileBytes(1, SampleMissions());
    const auto mission = folder.Write("campgn01.mis", bytes);
    folder.Write("campgn01.dat", CompanionFileBytes(0, 0, 0));
    OpenedCampaign opened = ReadCampaign(mission);
    // A reference, so the edit below changes the opened campaign that the reread one is compared
    // with.
    Campaign& campaign = opened.campaign;
    campaign.Missions[0].Waypoints[2].Action = 3;
    WriteCampaign(campaign, mission);
    const OpenedCampaign reread = ReadCampaign(mission);
    // The write puts a new file in the old one's place, and the recorded source has to notice.
    // Code that remembers a source can then tell that its file has been replaced.
    EXPECT_NE(reread.source, opened.source);  // it was read from another file
    // The comparison includes the companion's values, which match because WriteCampaign leaves
    // that file alone.
    EXPECT_EQ(reread.campaign, campaign);
    EXPECT_EQ(FolderEntries(folder.Path()),
              (std::vector<std::string>{"campgn01.dat", "campgn01.mis"}));
}

// Makes the write fail after each possible number of bytes, from none to one short of the whole
// file. The campaign has a mission dropped, so the new contents are shorter than the original and
// a mixture of both would be noticed.
TEST(MissionFileTest, AWriteInterruptedAtAnyByteKeepsTheOriginalFile) {
    const TemporaryFolder folder;
    const auto original = MissionFileBytes(1, SampleMissions());
    const auto mission = folder.Write("campgn01.mis", original);
    folder.Write("campgn01.dat", CompanionFileBytes(0, 0, 0));
    Campaign campaign = ReadCampaign(mission).campaign;
    campaign.MissionDropped[0] = kDropped;
    campaign.KeptMissionCount = 2;
    // The limit is the size of the file to be written, not of the original, since a count that the
    // write does not reach would cause no failure.
    const std::size_t size = SerializeMissionFile(campaign).size();
    for (std::size_t k = 0; k < size; ++k) {
        // Made anew in each round, so nothing from an earlier failure carries over.
        FaultyFileSystem files;
        files.failAfterBytes = k;
        // A backup is asked for, yet the listing below holds no ".bak": a failed write must not
        // leave one behind either. ASSERT ends the loop at the first wrong byte count, which is
        // printed, instead of repeating the failure for those that follow.
        ASSERT_THROW(WriteCampaign(campaign, mission, SafeWriteOptions{.keepBackup = true}, files),
                     FileError)
            << k;
        ASSERT_EQ(ReadBytes(mission), original) << k;
        ASSERT_EQ(FolderEntries(folder.Path()),
                  (std::vector<std::string>{"campgn01.dat", "campgn01.mis"}))
            << k;
    }
}

}  // namespace
}  // namespace tarvik::test
