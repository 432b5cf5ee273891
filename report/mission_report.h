// The mission report: the plain-text listing of a campaign, to an output or to a file.
#pragma once

#include <filesystem>

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"
#include "report/text_output.h"
// The chief header of the report folder: it brings the campaign check too.
#include "report/campaign_check.h"

namespace tarvik {

// Writes the plain-text listing of the campaign as held in memory to output, piece by piece:
// CR LF line ends, single-byte text. It changes nothing and draws no random number.
void WriteMissionReport(TextOutput& output, const Campaign& campaign,
                        const ReferenceData& reference);

// Streams the report into the file through a SafeFileWriter, so a report that fails on the
// way leaves the old one as it was; a FileError names the file when it cannot be written.
void WriteMissionReport(const std::filesystem::path& reportFile, const Campaign& campaign,
                        const ReferenceData& reference);

}  // namespace tarvik
