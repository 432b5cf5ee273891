// The install: where a run finds Tarvik.ini and the simulator's data, and their reading.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "reference/reference_data.h"

namespace tarvik {

// Where one run finds its reference data: Tarvik.ini and the simulator's data folder, which
// holds Brenlow.txt and squadron.dat. The readers find each name whatever the case of its
// letters.
struct Install {
    std::filesystem::path startDir;
    std::filesystem::path setupFile;
    std::filesystem::path gameDataDir;
    // Tarvik.ini is the start folder's own, not one named elsewhere: missing, it most often
    // means that the program was started in the wrong folder.
    bool setupInStartDir = true;

    bool operator==(const Install&) const = default;
};

// What a front end names instead of the defaults; an empty path keeps the default.
struct InstallOverrides {
    std::filesystem::path setupFile;
    std::filesystem::path gameDataDir;
};

// The simulator's installation folder of a start folder: the folder it lies in.
std::filesystem::path SimulatorFolder(const std::filesystem::path& startDir);

// The simulator's data folder for a start folder: its parent, then data and simpatch, each
// found whatever the case of its letters (FindIgnoringCase).
std::filesystem::path GameDataDir(const std::filesystem::path& startDir);

// The install as seen from a start folder: Tarvik.ini in it, the data folder beside it. A
// FileError when two folders' names differ only in case.
Install LocateInstall(const std::filesystem::path& startDir,
                      const InstallOverrides& overrides = {});

// The simulator installation a mission file belongs to: going up from the file's folder, the
// first folder that holds Utility8 with its Tarvik.ini and the data folder (data/simpatch)
// beside it, each name found whatever the case of its letters. That Utility8 is the install's
// start folder, and its paths are absolute. None when no folder above the file is one. A
// FileError when two names there differ only in case.
std::optional<Install> InstallOfMissionFile(const std::filesystem::path& missionFile);

// The Utility8 folder beside a mission file's folder (its campaign folder), found whatever the
// case of its letters, whether it holds Tarvik.ini or not: where the player most likely finds
// the start folder. None when there is no such folder.
std::optional<std::filesystem::path> StartFolderBeside(const std::filesystem::path& missionFile);

// How a front end explains a Tarvik.ini missing from its start folder, in its own words: given
// the folder as the player reads it, the sentence that follows the reader's message.
using MissingSetupAdvice = std::function<std::string(const std::string& startFolder)>;

// Reads Tarvik.ini, then Brenlow.txt and squadron.dat from the data folder; failures throw with
// the window's text. With advice, a Tarvik.ini missing from the start folder says where it was
// looked for.
ReferenceData LoadReferenceData(const Install& install, const MissingSetupAdvice& advice = {});

}  // namespace tarvik
