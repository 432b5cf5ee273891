/*
 * Loads the reference data before the campaign, then prints what checking one against the other
 * finds, a line for each problem; it catches nothing itself, so a load that throws ends in the
 * caller's Run as a message and a failed status.
 */
#include "cli/check_command.h"

#include "campaign/mission_file.h"
#include "cli/reference_location.h"
#include "cli/utf8_arguments.h"
#include "report/campaign_check.h"

namespace tarvik::cli {

ExitStatus RunCheckCommand(const CheckOptions& options, const Console& console) {
    const ReferenceData reference = LoadReferenceData(options.common);
    const Campaign campaign = ReadCampaign(PathFromUtf8(options.common.mission));
    const std::vector<std::string> problems = CampaignProblems(campaign, reference);
    for (const std::string& problem : problems) {
        console.out << problem << '\n';
    }
    if (problems.empty()) {
        console.out << "No problems found in " << options.common.mission << '\n';
        return ExitStatus::Done;
    }
    return ExitStatus::Failed;
}

}  // namespace tarvik::cli
