#include "usecases/files_read.h"

#include "files/name_lookup.h"

namespace tarvik {

std::vector<std::filesystem::path> FilesRead(const OpenedCampaign& opened, const Install& install) {
    // The names as the readers find them, whatever their case.
    return {opened.source.path, opened.companionFile, FindIgnoringCase(install.setupFile),
            FindIgnoringCase(install.gameDataDir / kMissionParameterFileName),
            FindIgnoringCase(install.gameDataDir / kSquadronFileName)};
}

}  // namespace tarvik
