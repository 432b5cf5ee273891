// The start-up the commands share: the install, its reference data and the mission file.
#include "cli/command_start.h"

#include <optional>

#include "cli/reference_location.h"
#include "usecases/player_paths.h"

namespace tarvik::cli {

// Settles which installation a command works with, then loads that installation's reference data.
// Naming any of the three locations skips the search around the mission file.
CommandStart StartCommand(const CommonOptions& options) {
    CommandStart start;
    start.missionFile = TypedPath(options.mission);
    const bool named =
        !options.startDir.empty() || !options.setupFile.empty() || !options.dataDir.empty();
    const std::optional<Install> own =
        named ? std::nullopt : InstallOfMissionFile(start.missionFile);
    start.tables = named ? TablesSource::Options
                   : own ? TablesSource::Campaign
                         : TablesSource::StartFolder;
    // InstallOf serves two cases: a location was named, or the mission file lies in no
    // installation.
    start.install = own ? *own : InstallOf(options);
    start.reference = LoadReferenceData(start.install, StartFolderAdvice(options));
    return start;
}

}  // namespace tarvik::cli
