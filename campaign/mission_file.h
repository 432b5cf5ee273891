#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "files/safe_file_writer.h"

namespace tarvik {

inline constexpr std::size_t kMissionFileHeaderSize = 17;
inline constexpr std::size_t kStoredWaypointSize = 46;

// Bytes one record takes in the file: 364 + 46 per waypoint, 4 more with EscortedFlightId.
std::size_t StoredRecordSize(const MissionRecord& mission);

// Opens a campaign: the mission file is opened, the companion file read, then the mission
// file. All or nothing: a FileError names the file and the problem, and no partial campaign
// is returned.
Campaign ReadCampaign(const std::filesystem::path& missionFilePath);

// The mission file's bytes alone, with the companion values supplied by the caller.
Campaign ParseMissionFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          const CampaignValues& values);

// The file as the writer stores it: the header with KeptMissionCount as its count, then every
// mission that is not dropped, in slot order.
std::vector<std::uint8_t> SerializeMissionFile(const Campaign& campaign);

// Writes the campaign back through a SafeFileWriter, one record at a time: the original stays
// whole on any failure. Over the file it was read from, it is written only while that file is
// still as it was read.
SafeWriteResult WriteCampaign(const Campaign& campaign,
                              const std::filesystem::path& missionFilePath,
                              const SafeWriteOptions& options = {},
                              FileSystem& files = SystemFileSystem());

}  // namespace tarvik
