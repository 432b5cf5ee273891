// The start-up the commands share: the install, its reference data and the mission file.
#pragma once

#include <filesystem>

#include "cli/options.h"
#include "reference/reference_data.h"
#include "usecases/install.h"

namespace tarvik::cli {

// What each command on a mission file starts from.
struct CommandStart {
    Install install;
    ReferenceData reference;
    std::filesystem::path missionFile;
};

// The start-up the commands share: the install the options name (InstallOf), its reference data
// read with the command line's advice for a Tarvik.ini missing from the start folder, then the
// mission file named. Throws as LoadReferenceData does.
CommandStart StartCommand(const CommonOptions& options);

}  // namespace tarvik::cli
