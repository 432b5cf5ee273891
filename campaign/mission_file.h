// The campaign mission file: a campaign read from it whole, and written back safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "files/file_snapshot.h"
#include "files/safe_file_writer.h"

namespace tarvik {

inline constexpr std::size_t kMissionFileHeaderSize = 17;
inline constexpr std::size_t kStoredWaypointSize = 46;
// The largest file a campaign takes: the header and 201 records of 31 waypoints, each with its
// escorted flight's id (17 + 201 × 1,794 bytes). A larger file is no campaign mission file.
inline constexpr std::size_t kLargestMissionFileSize = 360'611;

// Bytes one record takes in the file: 364 + 46 per waypoint, 4 more with EscortedFlightId.
std::size_t StoredRecordSize(const MissionRecord& mission);

// A campaign as read, beside the mission file it was read from as that file was then. The
// campaign is the model alone; a write back over the file checks it against source.
struct OpenedCampaign {
    Campaign campaign;
    SourceFile source;
    // The companion file that was read, by the name found whatever the case of its letters.
    std::filesystem::path companionFile;
    // The bytes after the last record, which are no part of the campaign: a write leaves them
    // out.
    std::uint64_t bytesAfterRecords = 0;
};

// The bytes of an open mission file, as far as a campaign can reach, and the file at path as
// they were read, which a write back over it checks.
struct MissionFileRead {
    std::vector<std::uint8_t> bytes;
    SourceFile source;
};

MissionFileRead ReadMissionFileBytes(SystemFile& file, const std::filesystem::path& path);

// Opens a campaign: the mission file is opened, the companion file read, then the mission
// file. All or nothing: a FileError names the file and the problem, and no partial campaign
// is returned.
OpenedCampaign ReadCampaign(const std::filesystem::path& missionFilePath);

// Why bytes cannot be a campaign mission file, said as the player would: a text or setup file,
// a file that ends inside the header, a header whose mission count no campaign has; nothing
// when the header is one of a campaign.
std::optional<std::string> MissionHeaderProblem(std::span<const std::uint8_t> bytes,
                                                const std::string& fileName);

// Why a file of size bytes cannot be a campaign mission file, said as the player would: it is
// larger than the largest campaign, whatever its start says; nothing when it may be one.
std::optional<std::string> MissionSizeProblem(std::uint64_t size, const std::string& fileName);

// The mission file's bytes alone, with the companion values supplied by the caller.
Campaign ParseMissionFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const CampaignValues& values);

// The file as the writer stores it: the header with KeptMissionCount as its count, then every
// mission that is not dropped, in slot order.
std::vector<std::uint8_t> SerializeMissionFile(const Campaign& campaign);

// Writes the campaign through a SafeFileWriter, one record at a time: the original stays
// whole on any failure.
SafeWriteResult WriteCampaign(const Campaign& campaign,
                              const std::filesystem::path& missionFilePath,
                              const SafeWriteOptions& options = {},
                              FileSystem& files = SystemFileSystem());

}  // namespace tarvik
