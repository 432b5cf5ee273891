// A developer tool's answer to its arguments: the usage for --help or a slip, else nothing.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace tarvik::test {

// Answers the arguments of a developer tool that takes only paths: --help or -h prints the
// usage on standard output (status 0); an option it does not know or, when arguments is not
// negative, another number of arguments prints it on the error stream (status 2), so that no
// option is ever taken for the name of a file to write. Nothing when the arguments are the
// tool's own.
inline std::optional<int> AnswerUsage(int argc, char** argv, int arguments, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::printf("usage: %s\n", usage);
            return 0;
        }
        if (argument.starts_with('-')) {
            std::fprintf(stderr, "unknown option %s\nusage: %s\n", argv[i], usage);
            return 2;
        }
    }
    if (arguments >= 0 && argc - 1 != arguments) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    return std::nullopt;
}

}  // namespace tarvik::test
