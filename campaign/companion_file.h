// The companion data file: its name beside the mission file, and the campaign values it holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "campaign/campaign_records.h"

namespace tarvik {

// The companion data file of a mission file: its path without the last three characters,
// followed by "dat" (campgn03.mis gives campgn03.dat, camp.ms gives campdat). A backup takes
// the companion of the name it keeps: campgn03.mis.bak gives campgn03.dat.
std::filesystem::path CompanionFilePath(const std::filesystem::path& missionFilePath);

// The campaign period 0 to 6 for a campaign date, counted from kPeriodOrigin.
std::int16_t CampaignPeriodFor(std::int32_t campaignDate);

// Reads the campaign values from a companion file; a FileError names the file and the
// problem when it cannot be read, is too short for an offset that it reads, or is larger than
// the furthest offset a companion file can have.
CampaignValues ReadCompanionFile(const std::filesystem::path& companionFilePath);
CampaignValues ParseCompanionFile(std::span<const std::uint8_t> bytes, const std::string& fileName);

}  // namespace tarvik
