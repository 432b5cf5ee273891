#pragma once

#include <filesystem>
#include <string>

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"
// The chief header of the report folder: it brings the campaign check too.
#include "report/campaign_check.h"

namespace tarvik {

// The plain-text listing of the campaign as held in memory: CR LF line ends, single-byte text.
// It changes nothing and draws no random number.
std::string MissionReport(const Campaign& campaign, const ReferenceData& reference);

// Writes the report through a SafeFileWriter; a FileError names the file when it cannot be
// written.
void WriteMissionReport(const std::filesystem::path& reportFile, const Campaign& campaign,
                        const ReferenceData& reference);

}  // namespace tarvik
