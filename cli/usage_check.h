// The usage check: a command line tarvik-cli cannot take, refused saying what was expected.
#pragma once

#include <CLI/CLI.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvik::cli {

// What an option takes, as its help and its messages name it.
inline constexpr const char* kFileValue = "FILE";
inline constexpr const char* kFolderValue = "DIR";
inline constexpr const char* kNumberValue = "N";

// A command line tarvik-cli cannot take. The message names the word, where it stands and what
// was expected there, in the order the words were given.
class UsageSlip : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments (the program's name first) as the parser takes them: "version" and "-V" are
// --version, "help [COMMAND]" is "[COMMAND] --help". Throws a UsageSlip for an unknown command
// or option (naming the nearest known one), an option without its value or given twice, a flag
// given a value, a missing or a surplus argument. What is left for the parser to refuse is a
// value that its option's own check rejects. A request for help is never a slip.
std::vector<std::string> CheckedArguments(const CLI::App& app, std::vector<std::string> arguments);

}  // namespace tarvik::cli
