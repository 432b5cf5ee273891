// tarvik-cli check: every consistency problem of a mission file, listed on standard output.
#include "cli/check_command.h"

#include "cli/command_start.h"
#include "usecases/campaign_file.h"
#include "usecases/own_writes.h"
#include "usecases/write_recovery.h"

namespace tarvik::cli {

// Loads the reference data, opens the mission file and prints one line for each problem, so that
// the exit status depends only on whether the list is empty.
ExitStatus RunCheckCommand(const CheckOptions& options, const Console& console) {
    const CommandStart start = StartCommand(options.common);
    ConsoleMessageSink told(console);
    const std::vector<std::string> problems = CampaignFileProblems(
        OpenMissionFile(start.missionFile, OwnWritesRecord(), told), start.reference);
    for (const std::string& problem : problems) {
        console.out << problem << '\n';
    }
    if (problems.empty()) {
        console.out << "No problems found in " << options.common.mission << '\n';
        return ExitStatus::Done;
    }
    // An exception thrown above never gets here: Run in cli/command_line.cpp turns it into a
    // message and a status.
    return ExitStatus::Failed;
}

}  // namespace tarvik::cli
