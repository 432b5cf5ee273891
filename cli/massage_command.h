// tarvik-cli massage: the massage job run as the options say, and its summary.
#pragma once

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options.h"

namespace tarvik::cli {

// tarvik-cli massage: reference data, open, report before, massage, report after, write.
ExitStatus RunMassageCommand(const MassageOptions& options, const Console& console);

}  // namespace tarvik::cli
