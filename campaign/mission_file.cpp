// The mission file read and written at explicit offsets, a campaign opened with its companion.
#include "campaign/mission_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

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
// The one byte before it leaves the count unaligned at 13, so it is loaded byte by byte.
constexpr std::size_t kRecordCountOffset = 13;
// 216 head bytes, 4 for TailValue and 3 x 48 for the plane slots make 364; the escorted flight's
// id and the waypoints come on top.
constexpr std::size_t kFixedRecordSize = MissionRecord::kHeadSize + 4 + 3 * 4 * kStoredPlaneSlots;

// Stored waypoint layout: the four runs of whole members.
constexpr std::size_t kLongitudeOffset = 12;
constexpr std::size_t kLatitudeOffset = 16;
constexpr std::size_t kSixthValueOffset = 20;
constexpr std::size_t kPreAltitudeBytesOffset = 24;
// The five bytes from 24 to 28 push this value to an odd offset; the three after it bring the next
// one back to 36.
constexpr std::size_t kAltitudeWordOffset = 29;
constexpr std::size_t kPostAltitudeBytesOffset = 33;
constexpr std::size_t kPreFormationValueOffset = 36;
constexpr std::size_t kFormationOffset = 40;
constexpr std::size_t kActionOffset = 41;
constexpr std::size_t kActionValueOffset = 42;

WaypointRecord UnpackWaypoint(std::span<const std::uint8_t> stored) {
    WaypointRecord waypoint;
    for (std::size_t i = 0; i < waypoint.leadingValues.size(); ++i) {
        waypoint.leadingValues[i] = LoadInt32(stored, 4 * i);
    }
    waypoint.Longitude = LoadInt32(stored, kLongitudeOffset);
    waypoint.Latitude = LoadInt32(stored, kLatitudeOffset);
    waypoint.sixthValue = LoadInt32(stored, kSixthValueOffset);
    std::copy_n(stored.begin() + kPreAltitudeBytesOffset, waypoint.preAltitudeBytes.size(),
                waypoint.preAltitudeBytes.begin());
    waypoint.AltitudeWord = LoadInt32(stored, kAltitudeWordOffset);
    std::copy_n(stored.begin() + kPostAltitudeBytesOffset, waypoint.postAltitudeBytes.size(),
                waypoint.postAltitudeBytes.begin());
    waypoint.preFormationValue = LoadInt32(stored, kPreFormationValueOffset);
    waypoint.Formation = stored[kFormationOffset];
    waypoint.Action = stored[kActionOffset];
    waypoint.ActionValue = LoadInt32(stored, kActionValueOffset);
    return waypoint;
}

void PackWaypoint(const WaypointRecord& waypoint, std::span<std::uint8_t> stored) {
    for (std::size_t i = 0; i < waypoint.leadingValues.size(); ++i) {
        StoreInt32(stored, 4 * i, waypoint.leadingValues[i]);
    }
    StoreInt32(stored, kLongitudeOffset, waypoint.Longitude);
    StoreInt32(stored, kLatitudeOffset, waypoint.Latitude);
    StoreInt32(stored, kSixthValueOffset, waypoint.sixthValue);
    std::copy(waypoint.preAltitudeBytes.begin(), waypoint.preAltitudeBytes.end(),
              stored.begin() + kPreAltitudeBytesOffset);
    StoreInt32(stored, kAltitudeWordOffset, waypoint.AltitudeWord);
    std::copy(waypoint.postAltitudeBytes.begin(), waypoint.postAltitudeBytes.end(),
              stored.begin() + kPostAltitudeBytesOffset);
    StoreInt32(stored, kPreFormationValueOffset, waypoint.preFormationValue);
    stored[kFormationOffset] = waypoint.Formation;
    stored[kActionOffset] = waypoint.Action;
    StoreInt32(stored, kActionValueOffset, waypoint.ActionValue);
}

// A campaign's header always holds zero bytes (the upper bytes of its mission count); a text
// has none, nor any other byte below a blank but tabs and line ends.
bool IsPlainText(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kLooked = 4096;
    return !bytes.empty() &&
           std::ranges::all_of(bytes.first(std::min(bytes.size(), kLooked)), [](std::uint8_t b) {
               return b >= 0x20 ? b != 0x7F : (b == '\t' || b == '\n' || b == '\r');
           });
}

bool EndsInIni(const std::string& fileName) {
    constexpr std::string_view kIni = ".ini";
    return fileName.size() > kIni.size() &&
           std::equal(kIni.begin(), kIni.end(), fileName.end() - kIni.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// A field's limit in the words of its message: "mission 2 has 40 waypoints; a mission has 0 to
// 31 (WaypointCount at byte 209)".
struct FieldLimit {
    const char* field;
    std::size_t offset;
    const char* valueBefore;  // the words before the value
    const char* valueAfter;   // the words after it
    const char* limitBefore;  // the words before the range
    std::int32_t low;
    std::int32_t high;
};

const FieldLimit kWaypointCountLimit{
    "WaypointCount", MissionRecord::kWaypointCountOffset, "has ", " waypoints", "a mission has ", 0,
    kMaxWaypoints};
const FieldLimit kNumAircraftLimit{
    "NumAircraft",    MissionRecord::kNumAircraftOffset,        "has ",     " planes",
    "a mission has ", std::numeric_limits<std::int32_t>::min(), kPlaneSlots};
const FieldLimit kSquadronIdLimit{"SquadronId",
                                  MissionRecord::kSquadronIdOffset,
                                  "flies for squadron ",
                                  "",
                                  "squadrons are numbered ",
                                  0,
                                  kMaxSquadronId};

class MissionFileReader {
  public:
    MissionFileReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName), cursor_(bytes, fileName) {}

    Campaign Read(const CampaignValues& values) {
        if (const std::optional<std::string> problem = MissionHeaderProblem(bytes_, fileName_)) {
            throw FileError(*problem);
        }
        Campaign campaign;
        campaign.values = values;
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
    // Read once MissionHeaderProblem found the header whole and its count one of a campaign.
    std::int32_t ReadHeader(Campaign& campaign) const {
        ByteCursor header(bytes_, fileName_);
        header.BeginRecord("the header");
        const auto prefix = header.Take(campaign.HeaderPrefix.size(), "HeaderPrefix");
        std::copy(prefix.begin(), prefix.end(), campaign.HeaderPrefix.begin());
        campaign.PlayerFlightId = header.Int32("PlayerFlightId");
        campaign.HeaderByte = header.Byte("HeaderByte");
        return header.Int32("the mission count");
    }

    void CheckRange(std::int32_t slot, std::size_t start, std::int32_t value,
                    const FieldLimit& limit) const {
        if (value >= limit.low && value <= limit.high) {
            return;
        }
        const std::string range =
            limit.low == std::numeric_limits<std::int32_t>::min()
                ? "at most " + std::to_string(limit.high)
                : std::to_string(limit.low) + " to " + std::to_string(limit.high);
        throw FileError(fileName_ + ": mission " + std::to_string(slot) + " " + limit.valueBefore +
                        std::to_string(value) + limit.valueAfter + "; " + limit.limitBefore +
                        range + " (" + limit.field + " at byte " +
                        std::to_string(start + limit.offset) + ")");
    }

    // Fills the record, and below it the plane slots, where they stay: returned, they would be
    // copied there, which costs the read of the largest campaign a fifth of its time.
    void ReadMission(std::int32_t slot, MissionRecord& mission) {
        const std::size_t start = cursor_.Position();
        const auto head = cursor_.Take(MissionRecord::kHeadSize, "MissionHead");
        std::copy(head.begin(), head.end(), mission.MissionHead.begin());
        CheckRange(slot, start, mission.WaypointCount(), kWaypointCountLimit);
        CheckRange(slot, start, mission.NumAircraft(), kNumAircraftLimit);
        CheckRange(slot, start, mission.SquadronId(), kSquadronIdLimit);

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
        // One check covers all twelve values, so a short file is reported by the array's name and
        // not by the slot. The 13th slot keeps its initial 0.
        const auto stored = cursor_.Take(4 * kStoredPlaneSlots, name);
        for (std::size_t p = 0; p < kStoredPlaneSlots; ++p) {
            slots[p] = LoadInt32(stored, 4 * p);
        }
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
    ByteCursor cursor_;
};

// The largest record: every waypoint and the escorted flight's id.
constexpr std::size_t kLargestRecordSize =
    kFixedRecordSize + 4 + kStoredWaypointSize * kMaxWaypoints;
static_assert(kLargestMissionFileSize ==
              kMissionFileHeaderSize + kMaxMissions * kLargestRecordSize);

// Packs the record into the first StoredRecordSize(mission) bytes of stored.
void PackMission(const MissionRecord& mission, std::span<std::uint8_t> stored) {
    std::copy(mission.MissionHead.begin(), mission.MissionHead.end(), stored.begin());
    std::size_t at = MissionRecord::kHeadSize;
    // The same test as in StoredRecordSize; if the two differed, the piece handed out would be cut
    // short or carry stale bytes.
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
    // The order the reader expects. A value in the 13th slot is not stored.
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
    // Taken as given, not tallied here: it has to equal the number of missions not dropped, or the
    // header and the records that follow disagree.
    StoreInt32(header, kRecordCountOffset, campaign.KeptMissionCount);
    put(std::span<const std::uint8_t>(header));
    // One buffer serves all records. A short record after a long one leaves old bytes behind it,
    // and first() below cuts those off.
    std::array<std::uint8_t, kLargestRecordSize> record{};
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        if (!campaign.IsDropped(slot)) {
            const MissionRecord& mission = campaign.Missions[slot];
            PackMission(mission, record);
            put(std::span<const std::uint8_t>(record).first(StoredRecordSize(mission)));
        }
    }
}

// The campaign values of the mission file's companion file, which a failure names as such.
CampaignValues ReadCompanionOf(const std::filesystem::path& missionFilePath,
                               const std::filesystem::path& companion) {
    try {
        return ReadCompanionFile(companion);
    } catch (const ReadFailure& failure) {
        throw FileError(DisplayName(companion) +
                        ": the campaign's companion file (kept by the simulator beside " +
                        DisplayName(missionFilePath.filename()) + ") " + failure.Problem());
    }
}

}  // namespace

std::optional<std::string> MissionHeaderProblem(std::span<const std::uint8_t> bytes,
                                                const std::string& fileName) {
    // Too few bytes to tell a text from the start of a campaign.
    if (bytes.size() < kMissionFileHeaderSize) {
        return fileName + ": the file ends inside its header (" + std::to_string(bytes.size()) +
               " of " + std::to_string(kMissionFileHeaderSize) +
               " bytes; is it a campaign mission file?)";
    }
    const std::int32_t count = LoadInt32(bytes, kRecordCountOffset);
    if (count >= 0 && count <= kMaxMissions) {
        return std::nullopt;
    }
    // A text's letters make no mission count worth telling; where the campaign is, is.
    if (IsPlainText(bytes)) {
        return fileName + ": this is a " + (EndsInIni(fileName) ? "setup" : "text") +
               " file, not a campaign mission file (those are the campgn??.mis files in the "
               "simulator's campaign folder)";
    }
    return fileName + ": this is not a campaign mission file (its header gives " +
           std::to_string(count) + " missions at byte " + std::to_string(kRecordCountOffset) +
           "; a campaign holds 0 to " + std::to_string(kMaxMissions) + ")";
}

std::optional<std::string> MissionSizeProblem(std::uint64_t size, const std::string& fileName) {
    if (size <= kLargestMissionFileSize) {
        return std::nullopt;
    }
    return fileName + ": this is not a campaign mission file (it holds " + std::to_string(size) +
           " bytes; the largest campaign takes " + std::to_string(kLargestMissionFileSize) + ")";
}

// An escort with 5 waypoints takes 364 + 4 + 5 x 46 = 598 bytes. Counting the used waypoints
// rather than WaypointCount keeps the result within kLargestRecordSize.
std::size_t StoredRecordSize(const MissionRecord& mission) {
    return kFixedRecordSize + (mission.HasEscortedFlightId() ? 4 : 0) +
           kStoredWaypointSize * mission.UsedWaypoints().size();
}

// The campaign holds copies, so bytes and fileName need to live only for this call. Source stays
// empty, since bytes alone have no file to compare with later.
Campaign ParseMissionFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const CampaignValues& values) {
    return MissionFileReader(bytes, fileName).Read(values);
}

MissionFileRead ReadMissionFileBytes(SystemFile& file, const std::filesystem::path& path) {
    const FileState state = file.State();
    ContentHasher hasher;
    std::vector<std::uint8_t> bytes =
        file.ReadAll(kLargestMissionFileSize,
                     [&hasher](std::span<const std::uint8_t> piece) { hasher.Add(piece); });
    return MissionFileRead{
        .bytes = std::move(bytes),
        .source = SourceFile{.path = path, .snapshot = SnapshotOf(state, hasher)}};
}

OpenedCampaign ReadCampaign(const std::filesystem::path& missionFilePath) {
    // The file the player chose is opened first, so that a mistyped name is reported as
    // typed rather than as the companion file it would have; its bytes are read only after
    // the companion file's.
    const std::string shownAs = DisplayName(missionFilePath);
    SystemFile missionFile = SystemFile::OpenToRead(missionFilePath, shownAs);
    // Larger than the largest campaign, it is none, whatever its start says (a gigabyte of zeros
    // reads as a header of no missions); and it is not read.
    if (const auto problem = MissionSizeProblem(missionFile.State().size, shownAs)) {
        throw FileError(*problem);
    }
    std::filesystem::path companion;
    CampaignValues values;
    try {
        companion = FindIgnoringCase(CompanionFilePath(missionFilePath));
        values = ReadCompanionOf(missionFilePath, companion);
    } catch (const FileError&) {
        // A file that is no campaign at all (a text, the setup file chosen by mistake) is said
        // to be none, rather than to lack its companion file.
        if (const auto problem =
                MissionHeaderProblem(missionFile.ReadAll(kLargestMissionFileSize), shownAs)) {
            throw FileError(*problem);
        }
        throw;
    }
    MissionFileRead read = ReadMissionFileBytes(missionFile, missionFilePath);
    OpenedCampaign opened{.campaign = ParseMissionFile(read.bytes, shownAs, values),
                          .source = std::move(read.source),
                          .companionFile = std::move(companion)};
    std::uint64_t recordsEnd = kMissionFileHeaderSize;
    for (const MissionRecord& mission : opened.campaign.Missions) {
        recordsEnd += StoredRecordSize(mission);
    }
    opened.bytesAfterRecords =
        std::max<std::uint64_t>(opened.source.snapshot.size, read.bytes.size()) - recordsEnd;
    return opened;
}

std::vector<std::uint8_t> SerializeMissionFile(const Campaign& campaign) {
    // A first pass adds up the exact size, so the vector does not have to grow while the pieces
    // are appended.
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
