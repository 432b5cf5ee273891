// tarvik-cli's start on its system, POSIX or Windows: the standard streams, the arguments as UTF-8.
#pragma once

#include <string>
#include <vector>

#include "cli/console.h"

namespace tarvik::cli {

// Makes the process's standard streams ready and gives the console over them. On POSIX a
// write to a pipe whose reader has gone fails, as any failed write does, instead of ending the
// process, and the console waits for the reader of standard output to take every byte. On
// Windows both streams end every line with CR LF, the line end of the report and of every text
// file Tarvik writes there, whether a line was written with LF or CR LF; and a console window
// shows every character.
Console PrepareStandardStreams();

// The program's arguments as UTF-8 texts. On Windows they come from the wide command line,
// since the narrow one is in the ANSI code page and loses other characters; elsewhere they
// are the arguments as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace tarvik::cli
