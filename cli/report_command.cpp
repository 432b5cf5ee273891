#include "cli/report_command.h"

#include "campaign/mission_file.h"
#include "cli/reference_location.h"
#include "files/utf_text.h"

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
    const Campaign campaign = ReadCampaign(missionFile).campaign;
    WriteReportTo(DestinationOf(options.output, console, "report"), campaign, reference,
                  missionFile, install);
    if (options.output != kStandardOutput) {
        console.out << "Report written to " << options.output << '\n';
    }
    return ExitStatus::Done;
}

}  // namespace tarvik::cli
