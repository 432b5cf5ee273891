/*
 * Finds the game's data folder next to the start folder and works from such a folder in two ways.
 * One lists five input paths, the other loads the setup tables and the squadron roster. Both join
 * the same file name constants onto the folder, so they cannot name different files.
 */
#include "reference/reference_data.h"

#include "campaign/companion_file.h"
#include "files/name_lookup.h"

namespace tarvik {

std::filesystem::path GameDataDir(const std::filesystem::path& startDir) {
    // A start folder given with a closing separator ("D:\Sim\Utility8\") names the same folder.
    const std::filesystem::path folder =
        startDir.has_filename() ? startDir : startDir.parent_path();
    // From D:\Sim\Utility8 this goes up to D:\Sim, finds data there, and then looks for simpatch
    // inside data as it is really spelled.
    return FindIgnoringCase(FindIgnoringCase(folder.parent_path() / "data") / "simpatch");
}

std::vector<std::filesystem::path> FilesRead(const std::filesystem::path& missionFile,
                                             const std::filesystem::path& setupFile,
                                             const std::filesystem::path& gameDataDir) {
    // The names as the readers find them, whatever their case.
    return {missionFile, FindIgnoringCase(CompanionFilePath(missionFile)),
            FindIgnoringCase(setupFile), FindIgnoringCase(gameDataDir / kMissionParameterFileName),
            FindIgnoringCase(gameDataDir / kSquadronFileName)};
}

ReferenceData LoadReferenceData(const std::filesystem::path& setupFile,
                                const std::filesystem::path& gameDataDir) {
    ReferenceData data;
    data.Setup = ReadSetup(setupFile, gameDataDir / kMissionParameterFileName);
    data.Roster = GetSquadInfo(gameDataDir / kSquadronFileName);
    return data;
}

}  // namespace tarvik
