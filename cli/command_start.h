// The start-up the commands share: the install, its reference data and the mission file.
#pragma once

#include <filesystem>

#include "cli/options.h"
#include "reference/reference_data.h"
#include "usecases/install.h"

namespace tarvik::cli {

// Whose tables a command reads.
enum class TablesSource {
    Campaign,     // the installation the mission file lies in
    StartFolder,  // the start folder's: the mission file lies in no installation
    Options,      // the install that --start-dir, --setup or --data-dir name
};

// What each command on a mission file starts from.
struct CommandStart {
    Install install;
    TablesSource tables = TablesSource::Campaign;
    ReferenceData reference;
    std::filesystem::path missionFile;
};

// The start-up the commands share: the install of the mission file's installation
// (InstallOfMissionFile), unless the options name one or the file lies in none (InstallOf);
// its reference data read with the command line's advice for a Tarvik.ini missing from the
// start folder. Throws as LoadReferenceData does.
CommandStart StartCommand(const CommonOptions& options);

}  // namespace tarvik::cli
