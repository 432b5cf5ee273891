#include "usecases/files_read.h"

#include "campaign/companion_file.h"
#include "files/name_lookup.h"

namespace tarvik {

std::vector<std::filesystem::path> FilesRead(const std::filesystem::path& missionFile,
                                             const Install& install) {
    // The names as the readers find them, whatever their case.
    return {missionFile, FindIgnoringCase(CompanionFilePath(missionFile)),
            FindIgnoringCase(install.setupFile),
            FindIgnoringCase(install.gameDataDir / kMissionParameterFileName),
            FindIgnoringCase(install.gameDataDir / kSquadronFileName)};
}

}  // namespace tarvik
