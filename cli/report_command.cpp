#include "cli/report_command.h"

#include "campaign/mission_file.h"
#include "cli/reference_location.h"
#include "cli/utf8_arguments.h"
#include "files/file_access.h"
#include "report/mission_report.h"

namespace tarvik::cli {

void RefuseReportOver(const std::string& destination, std::span<const std::filesystem::path> kept) {
    if (!destination.empty() && destination != kStandardOutput) {
        RefuseToReplace(PathFromUtf8(destination), kept);
    }
}

void WriteReportTo(const std::string& destination, const Campaign& campaign,
                   const ReferenceData& reference, const Console& console) {
    if (destination == kStandardOutput) {
        StreamOutput output(console.out);
        WriteMissionReport(output, campaign, reference);
        console.Deliver();
    } else {
        WriteMissionReport(PathFromUtf8(destination), campaign, reference);
    }
}

ExitStatus RunReportCommand(const ReportOptions& options, const Console& console) {
    const ReferenceData reference = LoadReferenceData(options.common);
    const Campaign campaign = ReadCampaign(PathFromUtf8(options.common.mission));
    RefuseReportOver(options.output, FilesRead(options.common));
    WriteReportTo(options.output, campaign, reference, console);
    if (options.output != kStandardOutput) {
        console.out << "Report written to " << options.output << '\n';
    }
    return ExitStatus::Done;
}

}  // namespace tarvik::cli
