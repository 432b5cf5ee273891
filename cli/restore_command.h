// tarvik-cli restore: a mission file's backup put back, and what was done told.
#pragma once

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options.h"

namespace tarvik::cli {

// tarvik-cli restore: puts the mission file's backup back, the replaced file becoming the new
// backup, and says what it did (or, with --dry-run, would do) on standard output.
ExitStatus RunRestoreCommand(const RestoreOptions& options, const Console& console);

}  // namespace tarvik::cli
