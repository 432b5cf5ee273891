#include "cli/report_command.h"

#include "campaign/mission_file.h"
#include "cli/reference_location.h"
#include "cli/utf8_arguments.h"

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
    const OpenedCampaign opened = ReadCampaign(PathFromUtf8(options.common.mission));
    WriteReportTo(DestinationOf(options.output, console, "report"), opened, reference, install);
    if (options.output != kStandardOutput) {
        console.out << "Report written to " << options.output << '\n';
    }
    return ExitStatus::Done;
}

}  // namespace tarvik::cli
