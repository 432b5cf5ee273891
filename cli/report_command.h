#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "campaign/campaign_records.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "reference/reference_data.h"

namespace tarvik::cli {

// Refuses a report destination that would replace one of the files kept (nothing for "-").
void RefuseReportOver(const std::string& destination, std::span<const std::filesystem::path> kept);

// Writes the mission report to a file, or to standard output for "-".
void WriteReportTo(const std::string& destination, const Campaign& campaign,
                   const ReferenceData& reference, const Console& console);

// tarvik-cli report: the report of the mission file as read.
ExitStatus RunReportCommand(const ReportOptions& options, const Console& console);

}  // namespace tarvik::cli
