#include "campaign/mission_file.h"

#include <algorithm>
#include <limits>

#include "campaign/byte_packing.h"
#include "campaign/companion_file.h"
#include "campaign/error.h"
#include "campaign/file_access.h"
#include "campaign/name_lookup.h"
#include "campaign/system_file.h"

namespace tarvik {
namespace {

constexpr std::size_t kPlayerFlightIdOffset = 8;
constexpr std::size_t kHeaderByteOffset = 12;
constexpr std::size_t kRecordCountOffset = 13;
constexpr std::size_t kFixedRecordSize = MissionRecord::kHeadSize + 4 + 3 * 4 * kStoredPlaneSlots;

// The waypoints a record holds in the file; the count is checked when the file is read, and
// the clamp keeps a record's size and its writing in step whatever the count says.
std::size_t StoredWaypointCount(const MissionRecord& mission) {
    return static_cast<std::size_t>(std::clamp(mission.WaypointCount(), 0, kMaxWaypoints));
}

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
        : bytes_(bytes), fileName_(fileName) {}

    Campaign Read(const CampaignValues& values) {
        Campaign campaign;
        campaign.Values = values;
        if (bytes_.size() < kMissionFileHeaderSize) {
            Fail("the header ends at byte " + std::to_string(kMissionFileHeaderSize) +
                 " but the file has " + std::to_string(bytes_.size()) + " bytes");
        }
        std::copy_n(bytes_.begin(), campaign.HeaderPrefix.size(), campaign.HeaderPrefix.begin());
        campaign.PlayerFlightId = LoadInt32(bytes_, kPlayerFlightIdOffset);
        campaign.HeaderByte = bytes_[kHeaderByteOffset];
        const std::int32_t count = LoadInt32(bytes_, kRecordCountOffset);
        if (count < 0 || count > kMaxMissions) {
            Fail("the header gives " + std::to_string(count) + " missions (byte " +
                 std::to_string(kRecordCountOffset) + "); a campaign holds 0 to " +
                 std::to_string(kMaxMissions));
        }
        campaign.KeptMissionCount = count;
        campaign.Missions.resize(static_cast<std::size_t>(count));
        campaign.MissionDropped.assign(static_cast<std::size_t>(count), 0);
        position_ = kMissionFileHeaderSize;
        for (std::int32_t slot = 0; slot < count; ++slot) {
            ReadMission(slot, campaign.Missions[static_cast<std::size_t>(slot)]);
        }
        return campaign;
    }

  private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw FileError(fileName_ + ": " + problem);
    }

    void RequireEnd(std::int32_t slot, std::size_t end) const {
        if (end > bytes_.size()) {
            Fail("mission " + std::to_string(slot) + " ends at byte " + std::to_string(end) +
                 " but the file has " + std::to_string(bytes_.size()) + " bytes");
        }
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
        const std::size_t start = position_;
        RequireEnd(slot, start + MissionRecord::kHeadSize);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(start), MissionRecord::kHeadSize,
                    mission.MissionHead.begin());
        CheckRange(slot, start, "WaypointCount", MissionRecord::kWaypointCountOffset,
                   mission.WaypointCount(), 0, kMaxWaypoints);
        CheckRange(slot, start, "NumAircraft", MissionRecord::kNumAircraftOffset,
                   mission.NumAircraft(), std::numeric_limits<std::int32_t>::min(), kPlaneSlots);
        CheckRange(slot, start, "SquadronId", MissionRecord::kSquadronIdOffset,
                   mission.SquadronId(), 0, kMaxSquadronId);
        RequireEnd(slot, start + StoredRecordSize(mission));

        std::size_t at = start + MissionRecord::kHeadSize;
        if (mission.HasEscortedFlightId()) {
            mission.EscortedFlightId = LoadInt32(bytes_, at);
            at += 4;
        }
        for (std::int32_t w = 0; w < mission.WaypointCount(); ++w) {
            mission.Waypoints[static_cast<std::size_t>(w)] =
                UnpackWaypoint(bytes_.subspan(at, kStoredWaypointSize));
            at += kStoredWaypointSize;
        }
        mission.TailValue = LoadInt32(bytes_, at);
        at += 4;
        for (auto* slots : {&mission.PlaneTypes, &mission.PilotIds, &mission.SlotExtras}) {
            for (std::size_t p = 0; p < kStoredPlaneSlots; ++p) {
                (*slots)[p] = LoadInt32(bytes_, at);
                at += 4;
            }
        }
        position_ = at;
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
    std::size_t position_ = 0;
};

void AppendMission(const MissionRecord& mission, std::vector<std::uint8_t>& out) {
    std::size_t at = out.size();
    out.resize(at + StoredRecordSize(mission));
    const std::span<std::uint8_t> bytes(out);
    std::copy(mission.MissionHead.begin(), mission.MissionHead.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(at));
    at += MissionRecord::kHeadSize;
    if (mission.HasEscortedFlightId()) {
        StoreInt32(bytes, at, mission.EscortedFlightId);
        at += 4;
    }
    for (std::size_t w = 0; w < StoredWaypointCount(mission); ++w) {
        PackWaypoint(mission.Waypoints[w], bytes.subspan(at, kStoredWaypointSize));
        at += kStoredWaypointSize;
    }
    StoreInt32(bytes, at, mission.TailValue);
    at += 4;
    for (const auto* slots : {&mission.PlaneTypes, &mission.PilotIds, &mission.SlotExtras}) {
        for (std::size_t p = 0; p < kStoredPlaneSlots; ++p) {
            StoreInt32(bytes, at, (*slots)[p]);
            at += 4;
        }
    }
}

}  // namespace

std::size_t StoredRecordSize(const MissionRecord& mission) {
    return kFixedRecordSize + (mission.HasEscortedFlightId() ? 4 : 0) +
           kStoredWaypointSize * StoredWaypointCount(mission);
}

Campaign ParseMissionFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const CampaignValues& values) {
    return MissionFileReader(bytes, fileName).Read(values);
}

Campaign ReadCampaign(const std::filesystem::path& missionFilePath) {
    // The file the player chose is opened first, so that a mistyped name is reported as
    // typed rather than as the companion file it would have; its bytes are read only after
    // the companion file's.
    const std::string shownAs = DisplayName(missionFilePath);
    SystemFile missionFile = SystemFile::OpenToRead(missionFilePath, shownAs);
    const CampaignValues values =
        ReadCompanionFile(FindIgnoringCase(CompanionFilePath(missionFilePath)));
    const FileState state = missionFile.State();
    const std::vector<std::uint8_t> bytes = missionFile.ReadAll();
    Campaign campaign = ParseMissionFile(bytes, shownAs, values);
    campaign.Source = SourceFile{.path = missionFilePath, .snapshot = SnapshotOf(state, bytes)};
    return campaign;
}

std::vector<std::uint8_t> SerializeMissionFile(const Campaign& campaign) {
    std::size_t total = kMissionFileHeaderSize;
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        total += campaign.IsDropped(slot) ? 0 : StoredRecordSize(campaign.Missions[slot]);
    }
    std::vector<std::uint8_t> out(kMissionFileHeaderSize);
    out.reserve(total);
    std::copy(campaign.HeaderPrefix.begin(), campaign.HeaderPrefix.end(), out.begin());
    StoreInt32(out, kPlayerFlightIdOffset, campaign.PlayerFlightId);
    out[kHeaderByteOffset] = campaign.HeaderByte;
    StoreInt32(out, kRecordCountOffset, campaign.KeptMissionCount);
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        if (!campaign.IsDropped(slot)) {
            AppendMission(campaign.Missions[slot], out);
        }
    }
    return out;
}

SafeWriteResult WriteCampaign(const Campaign& campaign,
                              const std::filesystem::path& missionFilePath,
                              const SafeWriteOptions& options) {
    SafeWriteOptions checked = options;
    if (campaign.Source && NameSameFile(missionFilePath, campaign.Source->path)) {
        checked.unchangedSince = campaign.Source->snapshot;
    }
    return WriteFileSafely(missionFilePath, SerializeMissionFile(campaign), checked);
}

}  // namespace tarvik
