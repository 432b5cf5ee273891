// The install a command's options name: the start folder, Tarvik.ini and the data folder.
#pragma once

#include "cli/options.h"
#include "usecases/install.h"

namespace tarvik::cli {

// The install the options name: the start folder (the current directory unless --start-dir
// gives one) resolved through every link, Tarvik.ini in it and the data folder beside it
// unless --setup or --data-dir name others. Without --start-dir and --setup, a current folder
// without Tarvik.ini gives way to the Utility8 folder last chosen in the window.
Install InstallOf(const CommonOptions& options);

// The command line's words for a Tarvik.ini missing from the start folder: which folders it
// tried, and how to give the right one.
MissingSetupAdvice StartFolderAdvice(const CommonOptions& options);

}  // namespace tarvik::cli
