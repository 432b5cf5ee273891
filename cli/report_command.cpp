#include "cli/report_command.h"

#include "cli/reference_location.h"
#include "cli/utf8_arguments.h"
#include "usecases/campaign_file.h"

namespace tarvik::cli {

TextDestination DestinationOf(const std::string& option, const Console& console, const char* what) {
    if (option == kStandardOutput) {
        return TextDestination{.file = {}, .stream = &console.out, .delivered = [&console, what] {
                                   console.Deliver(what);
                               }};
    }
    return TextDestination{.file = PathFromUtf8(option)};
}

ExitStatus RunReportCommand(const ReportOptions& options, const Console& console) {
    const Install install = InstallOf(options.common);
    const ReferenceData reference = LoadReferenceData(install, StartFolderAdvice(options.common));
    const std::filesystem::path missionFile = PathFromUtf8(options.common.mission);
    const Campaign campaign = OpenCampaignFile(missionFile).campaign;
    WriteReportTo(DestinationOf(options.output, console, "report"), campaign, reference,
                  missionFile, install);
    if (options.output != kStandardOutput) {
        console.out << "Report written to " << options.output << '\n';
    }
    return ExitStatus::Done;
}

}  // namespace tarvik::cli
