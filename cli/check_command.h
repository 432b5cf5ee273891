// tarvik-cli check: every consistency problem of a mission file, listed on standard output.
#pragma once

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options.h"

namespace tarvik::cli {

// tarvik-cli check: lists every consistency problem of the mission file on standard output and
// changes nothing. Done when the campaign is sound, Failed when a problem was found.
ExitStatus RunCheckCommand(const CheckOptions& options, const Console& console);

}  // namespace tarvik::cli
