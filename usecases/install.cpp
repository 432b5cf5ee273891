// The install: where a run finds Tarvik.ini and the simulator's data, and their reading.
#include "usecases/install.h"

#include <system_error>

#include "files/error.h"
#include "files/file_access.h"
#include "files/name_lookup.h"
#include "reference/setup_error.h"
#include "reference/setup_file.h"
#include "reference/squadron_file.h"
#include "usecases/start_folder.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

// Whether a folder is a simulator's installation folder. Two names that differ only in case
// count, so that the reader says what is wrong rather than another install being taken.
bool IsInstallationFolder(const fs::path& folder) {
    try {
        const fs::path startDir = FindIgnoringCase(folder / kStartFolderName);
        std::error_code ignored;
        return HoldsSetupFile(startDir) && fs::is_directory(GameDataDir(startDir), ignored);
    } catch (const FileError&) {
        return true;
    }
}

// The folder of a mission file, absolute and gone up by name, as the simulator beside the file
// reaches it, not through the links; none when the current folder has gone (the file cannot
// be read then either).
std::optional<fs::path> FolderOf(const fs::path& missionFile) {
    std::error_code error;
    const fs::path file = fs::absolute(missionFile, error).lexically_normal();
    return error ? std::nullopt : std::optional(file.parent_path());
}

}  // namespace

fs::path SimulatorFolder(const fs::path& startDir) {
    // A start folder given with a closing separator ("D:\Sim\Utility8\") names the same folder.
    const fs::path folder = startDir.has_filename() ? startDir : startDir.parent_path();
    return folder.parent_path();
}

fs::path GameDataDir(const fs::path& startDir) {
    return FindIgnoringCase(FindIgnoringCase(SimulatorFolder(startDir) / "data") / "simpatch");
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

std::optional<Install> InstallOfMissionFile(const fs::path& missionFile) {
    const std::optional<fs::path> start = FolderOf(missionFile);
    if (!start) {
        return std::nullopt;
    }
    for (fs::path folder = *start;; folder = folder.parent_path()) {
        if (IsInstallationFolder(folder)) {
            return LocateInstall(FindIgnoringCase(folder / kStartFolderName));
        }
        if (!folder.has_relative_path()) {
            return std::nullopt;
        }
    }
}

std::optional<fs::path> StartFolderBeside(const fs::path& missionFile) {
    const std::optional<fs::path> campaignFolder = FolderOf(missionFile);
    if (!campaignFolder) {
        return std::nullopt;
    }
    try {
        const fs::path folder = FindIgnoringCase(campaignFolder->parent_path() / kStartFolderName);
        std::error_code error;
        return fs::is_directory(folder, error) ? std::optional(folder) : std::nullopt;
    } catch (const FileError&) {
        return std::nullopt;  // two of them, in letters of other cases: neither is the one
    }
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
