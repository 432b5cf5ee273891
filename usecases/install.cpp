// The install: where a run finds Tarvik.ini and the simulator's data, and their reading.
#include "usecases/install.h"

#include "files/error.h"
#include "files/file_access.h"
#include "files/name_lookup.h"
#include "reference/setup_error.h"
#include "reference/setup_file.h"
#include "reference/squadron_file.h"
#include "usecases/start_folder.h"

namespace tarvik {
namespace fs = std::filesystem;

fs::path GameDataDir(const fs::path& startDir) {
    // A start folder given with a closing separator ("D:\Sim\Utility8\") names the same folder.
    const fs::path folder = startDir.has_filename() ? startDir : startDir.parent_path();
    return FindIgnoringCase(FindIgnoringCase(folder.parent_path() / "data") / "simpatch");
}

Install LocateInstall(const fs::path& startDir, const InstallOverrides& overrides) {
    Install install;
    install.startDir = startDir;
    install.setupInStartDir = overrides.setupFile.empty();
    install.setupFile = install.setupInStartDir ? startDir / kSetupFileName : overrides.setupFile;
    install.gameDataDir =
        overrides.gameDataDir.empty() ? GameDataDir(startDir) : overrides.gameDataDir;
    return install;
}

ReferenceData LoadReferenceData(const Install& install, const MissingSetupAdvice& advice) {
    try {
        ReferenceData data;
        data.setup = ReadSetup(install.setupFile, install.gameDataDir / kMissionParameterFileName);
        data.roster = GetSquadInfo(install.gameDataDir / kSquadronFileName);
        return data;
    } catch (const SetupError& error) {
        // Brenlow.txt missing is no sign of the wrong folder; Tarvik.ini found in any case of
        // its letters is the one read.
        if (!advice || error.Number() != SetupErrorNumber::FileMissing ||
            !install.setupInStartDir || HoldsSetupFile(install.startDir)) {
            throw;
        }
        throw Error(std::string(error.what()) + ". " +
                    advice(DisplayName(install.setupFile.parent_path())));
    }
}

}  // namespace tarvik
