// tarvik-cli report: the report of a mission file as read, to a file or standard output.
#pragma once

#include <string>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "usecases/text_destination.h"

namespace tarvik::cli {

// Where a report or change list option sends its text: the file it names, or standard output
// for "-". what names the text in a message of standard output ("report", "change list").
TextDestination DestinationOf(const std::string& option, const Console& console, const char* what);

// tarvik-cli report: the report of the mission file as read.
ExitStatus RunReportCommand(const ReportOptions& options, const Console& console);

}  // namespace tarvik::cli
