#include <iostream>

#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/utf8_arguments.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The report on standard output keeps its own CR LF line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    tarvik::cli::WriteUnicodeToConsoles();
#endif
    tarvik::cli::KeepRunningOnBrokenPipes();
    const tarvik::cli::Console console{std::cout, std::cerr, &tarvik::cli::StandardOutputTaken, {}};
    return tarvik::cli::RunCommandLine(tarvik::cli::Utf8Arguments(argc, argv), console);
}
