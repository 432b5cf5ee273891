#include "cli/check_command.h"

#include "campaign/mission_file.h"
#include "cli/reference_location.h"
#include "files/utf_text.h"
#include "usecases/campaign_file.h"

namespace tarvik::cli {

ExitStatus RunCheckCommand(const CheckOptions& options, const Console& console) {
    const ReferenceData reference =
        LoadReferenceData(InstallOf(options.common), StartFolderAdvice(options.common));
    const std::vector<std::string> problems =
        CampaignFileProblems(ReadCampaign(PathFromUtf8(options.common.mission)), reference);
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
