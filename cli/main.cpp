// The start of tarvik-cli: the standard streams made ready, then the command line run.
#include "cli/command_line.h"
#include "cli/process_start.h"

int main(int argc, char** argv) {
    const tarvik::cli::Console console = tarvik::cli::PrepareStandardStreams();
    return tarvik::cli::RunCommandLine(tarvik::cli::Utf8Arguments(argc, argv), console);
}
