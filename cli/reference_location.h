#pragma once

#include "cli/options.h"
#include "usecases/install.h"

namespace tarvik::cli {

// The install the options name: the start folder (the current directory unless --start-dir
// gives one) resolved through every link, Tarvik.ini in it and the data folder beside it
// unless --setup or --data-dir name others.
Install InstallOf(const CommonOptions& options);

// The command line's words for a Tarvik.ini missing from the start folder: which folder that
// was, and how to give the right one.
MissingSetupAdvice StartFolderAdvice(const CommonOptions& options);

}  // namespace tarvik::cli
