#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::cli {

// The program's arguments as UTF-8 texts. On Windows they come from the wide command line,
// since the narrow one is in the ANSI code page and loses other characters; elsewhere they
// are the arguments as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// A path from a UTF-8 text of the command line.
std::filesystem::path PathFromUtf8(const std::string& text);

}  // namespace tarvik::cli
