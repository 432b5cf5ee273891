// The start-up the commands share: the install, its reference data and the mission file.
#include "cli/command_start.h"

#include "cli/reference_location.h"
#include "usecases/player_paths.h"

namespace tarvik::cli {

CommandStart StartCommand(const CommonOptions& options) {
    CommandStart start;
    start.install = InstallOf(options);
    start.reference = LoadReferenceData(start.install, StartFolderAdvice(options));
    start.missionFile = TypedPath(options.mission);
    return start;
}

}  // namespace tarvik::cli
