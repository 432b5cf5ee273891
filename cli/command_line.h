#pragma once

#include "cli/console.h"

namespace tarvik::cli {

// Parses the command line, runs the command and gives the process exit status.
int RunCommandLine(int argc, const char* const* argv, const Console& console);

}  // namespace tarvik::cli
