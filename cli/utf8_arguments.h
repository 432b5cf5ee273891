#pragma once

#include <string>
#include <vector>

// PathFromUtf8, for the paths among the arguments.
#include "files/utf_text.h"

namespace tarvik::cli {

// The program's arguments as UTF-8 texts. On Windows they come from the wide command line,
// since the narrow one is in the ANSI code page and loses other characters; elsewhere they
// are the arguments as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace tarvik::cli
