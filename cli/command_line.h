// The command line of tarvik-cli: its arguments parsed, its command run, its exit status given.
#pragma once

#include <string>
#include <vector>

#include "cli/console.h"

namespace tarvik::cli {

// Parses the command line (its UTF-8 arguments, the program's name first), runs the command
// and gives the process exit status.
int RunCommandLine(const std::vector<std::string>& arguments, const Console& console);

}  // namespace tarvik::cli
