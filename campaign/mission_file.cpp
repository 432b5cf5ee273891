#include "campaign/mission_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "campaign/byte_cursor.h"
#include "campaign/byte_packing.h"
#include "campaign/companion_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/name_lookup.h"
#include "files/system_file.h"

namespace tarvik {
namespace {

constexpr std::size_t kPlayerFlightIdOffset = 8;
constexpr std::size_t kHeaderByteOffset = 12;
constexpr std::size_t kRecordCountOffset = 13;
constexpr std::size_t kFixedRecordSize = MissionRecord::kHeadSize + 4 + 3 * 4 * kStoredPlaneSlots;

// Stored waypoint layout: the four runs of whole members.
constexpr std::size_t kLongitudeOffset = 12;
constexpr std::size_t kLatitudeOffset = 16;
constexpr std::size_t kSixthValueOffset = 20;
constexpr std::size_t kPreAltitudeBytesOffset = 24;
constexpr std::size_t kAltitudeWordOffset = 29;
constexpr std::size_t kPostAltitudeBytesOffset = 33;
constexpr std::size_t kPreFormationValueOffset = 36;
constexpr std::size_t kFormationOffset = 40;
constexpr std::size_t kActionOffset = 41;
constexpr std::size_t kActionValueOffset = 42;

WaypointRecord UnpackWaypoint(std::span<const std::uint8_t> stored) {
    WaypointRecord waypoint;
    for (std::size_t i = 0; i < waypoint.LeadingValues.size(); ++i) {
        waypoint.LeadingValues[i] = LoadInt32(stored, 4 * i);
    }
    waypoint.Longitude = LoadInt32(stored, kLongitudeOffset);
    waypoint.Latitude = LoadInt32(stored, kLatitudeOffset);
    waypoint.SixthValue = LoadInt32(stored, kSixthValueOffset);
    std::copy_n(stored.begin() + kPreAltitudeBytesOffset, waypoint.PreAltitudeBytes.size(),
                waypoint.PreAltitudeBytes.begin());
    waypoint.AltitudeWord = LoadInt32(stored, kAltitudeWordOffset);
    std::copy_n(stored.begin() + kPostAltitudeBytesOffset, waypoint.PostAltitudeBytes.size(),
                waypoint.PostAltitudeBytes.begin());
    waypoint.PreFormationValue = LoadInt32(stored, kPreFormationValueOffset);
    waypoint.Formation = stored[kFormationOffset];
    waypoint.Action = stored[kActionOffset];
    waypoint.ActionValue = LoadInt32(stored, kActionValueOffset);
    return waypoint;
}

void PackWaypoint(const WaypointRecord& waypoint, std::span<std::uint8_t> stored) {
    for (std::size_t i = 0; i < waypoint.LeadingValues.size(); ++i) {
        StoreInt32(stored, 4 * i, waypoint.LeadingValues[i]);
    }
    StoreInt32(stored, kLongitudeOffset, waypoint.Longitude);
    StoreInt32(stored, kLatitudeOffset, waypoint.Latitude);
    StoreInt32(stored, kSixthValueOffset, waypoint.SixthValue);
    std::copy(waypoint.PreAltitudeBytes.begin(), waypoint.PreAltitudeBytes.end(),
              stored.begin() + kPreAltitudeBytesOffset);
    StoreInt32(stored, kAltitudeWordOffset, waypoint.AltitudeWord);
    std::copy(waypoint.PostAltitudeBytes.begin(), waypoint.PostAltitudeBytes.end(),
              stored.begin() + kPostAltitudeBytesOffset);
    StoreInt32(stored, kPreFormationValueOffset, waypoint.PreFormationValue);
    stored[kFormationOffset] = waypoint.Formation;
    stored[kActionOffset] = waypoint.Action;
    StoreInt32(stored, kActionValueOffset, waypoint.ActionValue);
}

class MissionFileReader {
  public:
    MissionFileReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : bytes_(bytes),
          fileName_(fileName),
          notACampaign_(fileName + ": this is not a campaign mission file"),
          cursor_(bytes, fileName) {}

    Campaign Read(const CampaignValues& values) {
        Campaign campaign;
        campaign.Values = values;
        const std::int32_t count = ReadHeader(campaign);
        campaign.KeptMissionCount = count;
        campaign.Missions.resize(static_cast<std::size_t>(count));
        campaign.MissionDropped.assign(static_cast<std::size_t>(count), 0);
        cursor_.MoveTo(kMissionFileHeaderSize);
        for (std::int32_t slot = 0; slot < count; ++slot) {
            cursor_.BeginRecord({"mission", slot});
            ReadMission(slot, campaign.Missions[static_cast<std::size_t>(slot)]);
        }
        return campaign;
    }

  private:
    // The header decides whether the file is a campaign at all: a file too short for it, or
    // one whose count no campaign has (any text renamed to .mis), is said to be no campaign
    // mission file before the detail.
    std::int32_t ReadHeader(Campaign& campaign) const {
        ByteCursor header(bytes_, notACampaign_);
        header.BeginRecord("the header");
        const auto prefix = header.Take(campaign.HeaderPrefix.size(), "HeaderPrefix");
        std::copy(prefix.begin(), prefix.end(), campaign.HeaderPrefix.begin());
        campaign.PlayerFlightId = header.Int32("PlayerFlightId");
        campaign.HeaderByte = header.Byte("HeaderByte");
        const std::int32_t count = header.Int32("the mission count");
        if (count < 0 || count > kMaxMissions) {
            throw FileError(notACampaign_ + ": the header gives " + std::to_string(count) +
                            " missions (byte " + std::to_string(kRecordCountOffset) +
                            "); a campaign holds 0 to " + std::to_string(kMaxMissions));
        }
        return count;
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw FileError(fileName_ + ": " + problem);
    }

    void CheckRange(std::int32_t slot, std::size_t start, const char* field, std::size_t offset,
                    std::int32_t value, std::int32_t low, std::int32_t high) const {
        if (value < low || value > high) {
            Fail("mission " + std::to_string(slot) + " has " + field + " " + std::to_string(value) +
                 " (byte " + std::to_string(start + offset) + "); it must be " +
                 (low == std::numeric_limits<std::int32_t>::min()
                      ? "at most " + std::to_string(high)
                      : std::to_string(low) + " to " + std::to_string(high)));
        }
    }

    void ReadMission(std::int32_t slot, MissionRecord& mission) {
        const std::size_t start = cursor_.Position();
        const auto head = cursor_.Take(MissionRecord::kHeadSize, "MissionHead");
        std::copy(head.begin(), head.end(), mission.MissionHead.begin());
        CheckRange(slot, start, "WaypointCount", MissionRecord::kWaypointCountOffset,
                   mission.WaypointCount(), 0, kMaxWaypoints);
        CheckRange(slot, start, "NumAircraft", MissionRecord::kNumAircraftOffset,
                   mission.NumAircraft(), std::numeric_limits<std::int32_t>::min(), kPlaneSlots);
        CheckRange(slot, start, "SquadronId", MissionRecord::kSquadronIdOffset,
                   mission.SquadronId(), 0, kMaxSquadronId);

        if (mission.HasEscortedFlightId()) {
            mission.EscortedFlightId = cursor_.Int32("EscortedFlightId");
        }
        for (std::int32_t w = 0; w < mission.WaypointCount(); ++w) {
            mission.Waypoints[static_cast<std::size_t>(w)] =
                UnpackWaypoint(cursor_.Take(kStoredWaypointSize, {"waypoint", w + 1}));
        }
        mission.TailValue = cursor_.Int32("TailValue");
        ReadPlaneSlots(mission.PlaneTypes, "PlaneTypes");
        ReadPlaneSlots(mission.PilotIds, "PilotIds");
        ReadPlaneSlots(mission.SlotExtras, "SlotExtras");
    }

    // The stored plane slots 0 to 11 of one of the three per-slot arrays.
    void ReadPlaneSlots(std::array<std::int32_t, kPlaneSlots>& slots, const char* name) {
        const auto stored = cursor_.Take(4 * kStoredPlaneSlots, name);
        for (std::size_t p = 0; p < kStoredPlaneSlots; ++p) {
            slots[p] = LoadInt32(stored, 4 * p);
        }
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
    const std::string notACampaign_;
    ByteCursor cursor_;
};

// The largest record: every waypoint and the escorted flight's id.
constexpr std::size_t kLargestRecordSize =
    kFixedRecordSize + 4 + kStoredWaypointSize * kMaxWaypoints;

// Packs the record into the first StoredRecordSize(mission) bytes of stored.
void PackMission(const MissionRecord& mission, std::span<std::uint8_t> stored) {
    std::copy(mission.MissionHead.begin(), mission.MissionHead.end(), stored.begin());
    std::size_t at = MissionRecord::kHeadSize;
    if (mission.HasEscortedFlightId()) {
        StoreInt32(stored, at, mission.EscortedFlightId);
        at += 4;
    }
    // The waypoints in use, so that a record's size and its writing stay in step whatever its
    // WaypointCount says.
    for (const WaypointRecord& waypoint : mission.UsedWaypoints()) {
        PackWaypoint(waypoint, stored.subspan(at, kStoredWaypointSize));
        at += kStoredWaypointSize;
    }
    StoreInt32(stored, at, mission.TailValue);
    at += 4;
    for (const auto* slots : {&mission.PlaneTypes, &mission.PilotIds, &mission.SlotExtras}) {
        for (std::size_t p = 0; p < kStoredPlaneSlots; ++p) {
            StoreInt32(stored, at, (*slots)[p]);
            at += 4;
        }
    }
}

// Hands the file to put piece by piece: the header with KeptMissionCount as its count, then
// every mission that is not dropped, one record at a time.
template <typename Put>
void StoreMissionFile(const Campaign& campaign, Put put) {
    std::array<std::uint8_t, kMissionFileHeaderSize> header{};
    std::copy(campaign.HeaderPrefix.begin(), campaign.HeaderPrefix.end(), header.begin());
    StoreInt32(header, kPlayerFlightIdOffset, campaign.PlayerFlightId);
    header[kHeaderByteOffset] = campaign.HeaderByte;
    StoreInt32(header, kRecordCountOffset, campaign.KeptMissionCount);
    put(std::span<const std::uint8_t>(header));
    std::array<std::uint8_t, kLargestRecordSize> record{};
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        if (!campaign.IsDropped(slot)) {
            const MissionRecord& mission = campaign.Missions[slot];
            PackMission(mission, record);
            put(std::span<const std::uint8_t>(record).first(StoredRecordSize(mission)));
        }
    }
}

}  // namespace

std::size_t StoredRecordSize(const MissionRecord& mission) {
    return kFixedRecordSize + (mission.HasEscortedFlightId() ? 4 : 0) +
           kStoredWaypointSize * mission.UsedWaypoints().size();
}

Campaign ParseMissionFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const CampaignValues& values) {
    return MissionFileReader(bytes, fileName).Read(values);
}

OpenedCampaign ReadCampaign(const std::filesystem::path& missionFilePath) {
    // The file the player chose is opened first, so that a mistyped name is reported as
    // typed rather than as the companion file it would have; its bytes are read only after
    // the companion file's.
    const std::string shownAs = DisplayName(missionFilePath);
    SystemFile missionFile = SystemFile::OpenToRead(missionFilePath, shownAs);
    const CampaignValues values =
        ReadCompanionFile(FindIgnoringCase(CompanionFilePath(missionFilePath)));
    const FileState state = missionFile.State();
    ContentHasher hasher;
    const std::vector<std::uint8_t> bytes = missionFile.ReadAll(
        SystemFile::kWhole, [&hasher](std::span<const std::uint8_t> piece) { hasher.Add(piece); });
    return OpenedCampaign{
        .campaign = ParseMissionFile(bytes, shownAs, values),
        .source = SourceFile{.path = missionFilePath, .snapshot = SnapshotOf(state, hasher)}};
}

std::vector<std::uint8_t> SerializeMissionFile(const Campaign& campaign) {
    std::size_t total = kMissionFileHeaderSize;
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        total += campaign.IsDropped(slot) ? 0 : StoredRecordSize(campaign.Missions[slot]);
    }
    std::vector<std::uint8_t> out;
    out.reserve(total);
    StoreMissionFile(campaign, [&out](std::span<const std::uint8_t> piece) {
        out.insert(out.end(), piece.begin(), piece.end());
    });
    return out;
}

SafeWriteResult WriteCampaign(const Campaign& campaign,
                              const std::filesystem::path& missionFilePath,
                              const SafeWriteOptions& options, FileSystem& files) {
    SafeFileWriter writer(missionFilePath, options, files);
    StoreMissionFile(campaign,
                     [&writer](std::span<const std::uint8_t> piece) { writer.Write(piece); });
    return writer.Commit();
}

}  // namespace tarvik
