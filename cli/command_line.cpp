#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <functional>
#include <string>

#include "campaign/error.h"
#include "cli/check_command.h"
#include "cli/exit_status.h"
#include "cli/massage_command.h"
#include "cli/report_command.h"

namespace tarvik::cli {
namespace {

constexpr const char* kVersion = "tarvik-cli 8.1";

// An empty path given on purpose is a mistake, never a request for the default: an empty
// --output would otherwise write over the campaign in place.
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string("an empty path") : ""; }, "");

CLI::Option* AddPathOption(CLI::App& command, const std::string& name, std::string& value,
                           const std::string& description) {
    return command.add_option(name, value, description)->check(kNotEmpty);
}

void AddCommonOptions(CLI::App& command, CommonOptions& options) {
    AddPathOption(command, "MISSION", options.mission, "The campaign mission file (campgn??.mis)")
        ->required();
    AddPathOption(command, "--start-dir", options.startDir,
                  "Tarvik's start folder, inside the simulator's installation folder "
                  "(default: the current directory)");
    AddPathOption(command, "--setup", options.setupFile,
                  "The setup file (default: Tarvik.ini in the start folder)");
    AddPathOption(command, "--data-dir", options.dataDir,
                  "The simulator's data folder holding Brenlow.txt and squadron.dat "
                  "(default: data/simpatch beside the start folder)");
}

int Run(const std::function<ExitStatus()>& command, const Console& console) {
    try {
        return static_cast<int>(command());
    } catch (const Error& error) {
        console.Message(error.what());
    } catch (const std::exception& error) {
        console.Message(std::string("tarvik-cli: ") + error.what());
    }
    return static_cast<int>(ExitStatus::Failed);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, const Console& console) {
    CLI::App app("Tarvik massages the flights of a campaign mission file between two missions.",
                 "tarvik-cli");
    app.set_version_flag("--version", kVersion);
    // Options are written with dashes everywhere; a path such as /tmp/campgn01.mis is a path.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);

    MassageOptions massage;
    CLI::App* massageCommand = app.add_subcommand(
        "massage", "Massage the campaign and write it back (in place unless --output is given)");
    AddCommonOptions(*massageCommand, massage.common);
    AddPathOption(*massageCommand, "--output", massage.output,
                  "Write the massaged campaign to this file instead");
    massageCommand->add_flag("--dry-run", massage.dryRun, "Massage but write no mission file");
    massageCommand->add_flag("--no-backup", massage.noBackup,
                             "Do not keep the previous mission file as <name>.bak");
    AddPathOption(*massageCommand, "--report-before", massage.reportBefore,
                  "Write the report of the campaign as read to this file (- for standard "
                  "output)");
    AddPathOption(*massageCommand, "--report-after", massage.reportAfter,
                  "Write the report of the massaged campaign to this file (- for standard "
                  "output)");
    AddPathOption(*massageCommand, "--changes", massage.changes,
                  "Write what the massage did to each flight to this file (- for standard "
                  "output), also with --dry-run");
    massageCommand->add_option("--seed", massage.seed,
                               "Seed of the random sequence, a signed 32-bit number (default: "
                               "the window's fixed seed -1)");

    ReportOptions report;
    CLI::App* reportCommand =
        app.add_subcommand("report", "Write the report of the campaign as read");
    AddCommonOptions(*reportCommand, report.common);
    AddPathOption(*reportCommand, "-o,--output", report.output,
                  "The report file, - for standard output")
        ->capture_default_str();

    CheckOptions check;
    CLI::App* checkCommand = app.add_subcommand(
        "check", "List every consistency problem of the campaign; change nothing");
    AddCommonOptions(*checkCommand, check.common);

    try {
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error, console.out, console.err);
        return status == 0 ? 0 : static_cast<int>(ExitStatus::UsageError);
    }

    if (massageCommand->parsed()) {
        return Run([&] { return RunMassageCommand(massage, console); }, console);
    }
    if (reportCommand->parsed()) {
        return Run([&] { return RunReportCommand(report, console); }, console);
    }
    return Run([&] { return RunCheckCommand(check, console); }, console);
}

}  // namespace tarvik::cli
