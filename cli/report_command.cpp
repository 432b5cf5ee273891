// tarvik-cli report: the report of a mission file as read, to a file or standard output.
#include "cli/report_command.h"

#include <string>
#include <vector>

#include "cli/command_start.h"
#include "usecases/own_writes.h"
#include "usecases/player_paths.h"
#include "usecases/write_recovery.h"

namespace tarvik::cli {

// Writes the report of a mission file as it was read, and decides for report and change list
// options alike whether text goes to a file or to standard output. A standard output destination
// keeps a reference to the console and the pointer what, so both must outlive it.
TextDestination DestinationOf(const std::string& option, const Console& console, const char* what) {
    if (option == kStandardOutput) {
        return TextDestination{.file = {}, .stream = &console.out, .delivered = [&console, what] {
                                   console.Deliver(what);
                               }};
    }
    return TextDestination{.file = TypedPath(option)};
}

ExitStatus RunReportCommand(const ReportOptions& options, const Console& console) {
    const CommandStart start = StartCommand(options.common);
    ConsoleMessageSink told(console);
    const OpenedCampaign opened = OpenMissionFile(start.missionFile, OwnWritesRecord(), told);
    const std::vector<std::string> warnings = WriteReportTo(
        DestinationOf(options.output, console, "report"), opened, start.reference, start.install);
    for (const std::string& warning : warnings) {
        console.Message("warning: " + warning);
    }
    // With "-" the report itself is on standard output, where a confirmation would end up inside
    // the text a reader saves or pipes on. Only a report in a file is confirmed, and a failed
    // flush then still tells that the file was written.
    if (options.output != kStandardOutput) {
        console.out << "Report written to " << options.output << '\n';
        console.FlushAfter("the report was written", options.output);
    }
    return ExitStatus::Done;
}

}  // namespace tarvik::cli
