// tarvik-cli's commands, their options and help, and each command run with its failure told.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/check_command.h"
#include "cli/exit_status.h"
#include "cli/help_formatter.h"
#include "cli/massage_command.h"
#include "cli/report_command.h"
#include "cli/restore_command.h"
#include "cli/usage_check.h"
#include "files/error.h"
#include "tarvik_version.h"
#include "usecases/player_paths.h"
#include "usecases/wrapped_text.h"

namespace tarvik::cli {
namespace {

// Describes the commands to CLI11, parses the arguments into one options struct per command, and
// runs the chosen command through Run, which turns its exceptions into a message and an exit
// status. The parser keeps references into those structs, so they live in RunCommandLine until the
// command has run. CLI11 copies settings such as the formatter and the case rule from the app when
// a command is added, which makes the order of the set-up calls matter. Usage errors leave through
// UsageError before any command starts.
constexpr const char* kVersion = "tarvik-cli " TARVIK_VERSION;

// Each command's help lists the statuses it can give; the program's help lists them all.
constexpr const char* kAllExitStatuses =
    "Exit status: 0 done; 1 failed (the mission file is left as it was) or check found "
    "problems; 2 usage error; 3 the massage dropped the player's own flight (nothing written); "
    "4 written, then failed: the mission file or a report was changed before a later step "
    "failed (the message says it was written all the same, or where its previous file is).";

// The statuses are plain text in each of these strings, so a changed ExitStatus value has to be
// changed here, in kAllExitStatuses and in the other commands' lists by hand.
constexpr const char* kMassageExitStatuses =
    "Exit status: 0 done; 1 failed (the mission file is left as it was); 2 usage error; "
    "3 the massage dropped the player's own flight (nothing written); 4 written, then failed: "
    "the mission file or a report was changed before a later step failed (the message says it "
    "was written all the same, or where its previous file is).";

// Status 3 is left out because only a massage can drop the player's flight.
constexpr const char* kReportExitStatuses =
    "Exit status: 0 done; 1 failed; 2 usage error; 4 written, then failed (the message says "
    "the report was written all the same, or where its previous file is).";

constexpr const char* kRestoreExitStatuses =
    "Exit status: 0 done; 1 failed or refused (the mission file is left as it was); 2 usage "
    "error; 4 restored, then failed (the message says the backup was put back all the same, "
    "or where the previous mission file is).";

// Status 1 has two meanings for check: RunCheckCommand returns Failed when it listed problems, and
// Run gives the same status when reading the campaign threw an Error.
constexpr const char* kCheckExitStatuses =
    "Exit status: 0 no problems found; 1 problems found, or the campaign cannot be read; "
    "2 usage error.";

constexpr const char* kMainFooter =
    "Each campaign is read with the tables of the simulator installation it lies in, unless "
    "--start-dir, --setup or --data-dir name others. For a campaign outside any, run it from "
    "the simulator's Utility8 folder or give --start-dir.\n"
    "A massage keeps the simulator's mission file beside it as <name>.bak (unless "
    "--no-backup is given), however often you massage it: a massage of a file that Tarvik "
    "wrote itself leaves that backup as it is. \"tarvik-cli restore MISSION\" puts it back.\n"
    "A write that was stopped half way (Tarvik killed) is finished or undone by the next "
    "command that opens MISSION, which says what it found and did.\n"
    "\"tarvik-cli help COMMAND\" shows the options of one command.";

constexpr const char* kMassageFooter =
    "Output: the massaged campaign goes back into MISSION, the previous file kept as "
    "MISSION.bak unless Tarvik wrote that file itself: the .bak then stays the simulator's "
    "file. --output writes only the mission file, its companion .dat stays the input's. The "
    "summary goes to standard output, the massage's messages to standard error; the reports "
    "and the change list only where --report-before, --report-after and --changes say.";

// MissionReport.txt is spelled out here and in the command's description, while the value used
// comes from ReportOptions; a new default has to be changed in all of them.
constexpr const char* kReportFooter =
    "Output: the report goes to MissionReport.txt in the current folder, or to the file that "
    "-o names (- for standard output); the mission file is only read, once a write of it that "
    "was stopped half way is ended.";

// The quoted words are the start of the line RunCheckCommand prints for an empty list, so the two
// must stay alike.
constexpr const char* kCheckFooter =
    "Output: each problem as one line on standard output, or \"No problems found\"; nothing "
    "is written but the end of a write of MISSION that was stopped half way.";

constexpr const char* kRestoreFooter =
    "Output: MISSION takes the bytes of MISSION.bak, and the file it replaces becomes the "
    "new MISSION.bak, so that a second restore swaps back; with MISSION.bak alone, it becomes "
    "MISSION too. A write of MISSION that was stopped half way is ended first. Refused, "
    "changing nothing, when there is no backup, when it is no campaign mission file, is "
    "larger than any or holds the same bytes.";

// The command's own text comes first and the statuses start on a new line, for the program's
// footer as for each command's.
std::string Footer(const char* commandText, const char* exitStatuses) {
    return std::string(commandText) + "\n" + exitStatuses;
}

// An empty path given on purpose is a mistake, never a request for the default: an empty
// --output would otherwise write over the campaign in place.
CLI::Validator NotEmpty(const char* what) {
    // The lambda keeps the pointer itself, not a copy of the text, so what must outlive the
    // validator; the callers pass string literals, which do.
    return CLI::Validator(
        [what](const std::string& value) {
            // CLI11 takes an empty result as acceptance and any other text as the error message.
            // With "the path of a file" an empty value gives "the path is empty; give the path of
            // a file".
            return value.empty() ? "the path is empty; give " + std::string(what) : std::string();
        },
        "");
}

// The seed as a signed 32-bit number, checked before the parser converts it, so that the
// message says what it takes.
const CLI::Validator kSeedNumber(
    [](const std::string& value) {
        // The number is parsed only to test the text and is then dropped; the parser does its own
        // conversion into the seed afterwards.
        std::int32_t number = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, number);
        // from_chars stops at the first character it cannot use, so 12x yields 12 without an error
        // and only the stop == end test refuses it; 0x10 likewise reads as 0 and stops at the x.
        // 2147483648 sets an out-of-range error, and +5 is refused because from_chars takes no
        // plus sign.
        return error == std::errc() && stop == end && !value.empty()
                   ? std::string()
                   : "'" + value + "' is not a whole number from -2147483648 to 2147483647";
    },
    "");

// A folder where a file belongs would otherwise fail later with the system's puzzling words
// ("Device or resource busy").
const CLI::Validator kNotAFolder(
    [](const std::string& value) {
        // With an error code the call does not throw: a path that does not exist or cannot be
        // examined counts as no folder. That lets an output file that is yet to be made pass.
        std::error_code ignored;
        return std::filesystem::is_directory(TypedPath(value), ignored)
                   ? value + " is a folder; give the path of a file"
                   : std::string();
    },
    "");

// Only an empty value is refused here. Whether the folder exists is not tested, so a wrong path
// shows up only when the command uses it.
CLI::Option* AddFolderOption(CLI::App& command, const std::string& name, std::string& value,
                             const std::string& description) {
    return command.add_option(name, value, description)
        ->type_name(kFolderValue)
        ->check(NotEmpty("the path of a folder"));
}

// The checks run in the order they are added and the first failure ends them, so an empty value is
// answered in NotEmpty's words. The file need not exist, since the same helper serves files to
// read and files to write.
CLI::Option* AddFileOption(CLI::App& command, const std::string& name, std::string& value,
                           const std::string& description) {
    return command.add_option(name, value, description)
        ->type_name(kFileValue)
        ->check(NotEmpty("the path of a file"))
        ->check(kNotAFolder);
}

// Serves massage, report and check. StartCommand takes an empty folder or setup value to mean that
// the option was not given, and NotEmpty keeps that reading true by refusing an empty value typed
// on purpose.
void AddCommonOptions(CLI::App& command, CommonOptions& options) {
    // A name without dashes makes a positional argument in CLI11, so the mission file is given by
    // its place and not by an option.
    AddFileOption(command, "MISSION", options.mission, "The campaign mission file (campgn??.mis)")
        ->required();
    AddFolderOption(command, "--start-dir", options.startDir,
                    "Tarvik's start folder, inside the simulator's installation folder "
                    "(default: the Utility8 folder of the installation MISSION lies in, else "
                    "the current directory)");
    AddFileOption(command, "--setup", options.setupFile,
                  "The setup file (default: Tarvik.ini in the start folder)");
    AddFolderOption(command, "--data-dir", options.dataDir,
                    "The simulator's data folder holding Brenlow.txt and squadron.dat "
                    "(default: data/simpatch beside the start folder)");
}

// Runs the command; its output must reach the player, or the run failed.
int Run(const std::function<ExitStatus()>& command, const Console& console) {
    std::string failure;
    // Failed is the status of every handler below except the one for FailedAfterChange, which
    // replaces it.
    ExitStatus status = ExitStatus::Failed;
    try {
        const ExitStatus done = command();
        // Flushed inside the try block, before the status is returned: if the output cannot be
        // delivered, the exception goes to the handlers below and a command that returned Done
        // still ends as a failure.
        console.Flush();
        return static_cast<int>(done);
    } catch (const HeldByAnotherProgram& error) {
        // Handlers are tried from top to bottom, so the specific ones stand before Error and
        // std::exception. This one adds what the player can do about it and leaves the status at
        // Failed.
        failure = std::string(error.what()) + "; close the other program and run the command again";
    } catch (const FailedAfterChange& error) {
        // A file was changed before the failure: the player must not take the run for one that
        // left everything as it was.
        failure = error.what();
        status = ExitStatus::FailedAfterChange;
    } catch (const Error& error) {
        failure = error.what();
    } catch (const std::exception& error) {
        // What arrives here is not one of the program's own errors, for example std::bad_alloc,
        // and its text may say little, so the program's name is put in front.
        failure = std::string("tarvik-cli: ") + error.what();
    }
    // Message flushes, so a standard error that cannot be written has its failure state set by the
    // time it is tested below. If the flush in the try block had already failed on it, the state
    // is still set and the test catches that too.
    console.Message(failure);
    // Standard output is the one left to tell of a standard error that takes nothing.
    if (!console.err) {
        console.out << failure << '\n' << std::flush;
    }
    return static_cast<int>(status);
}

// Started without a command in a console window that closes as it ends, as a double click
// starts it: the help, and how to give a command, stay until the player has read them. Only
// Windows has such windows, so the example is in its words.
int UsageInAWindowOfItsOwn(const CLI::App& app, const std::string& program,
                           const Console& console) {
    // The text goes out in one chain that ends in a flush, because it has to be on the screen
    // before the wait for a key begins.
    console.out << app.help() << '\n'
                << WrappedText(
                       "tarvik-cli works in a command prompt, whose window stays open: "
                       "open one in the simulator's Utility8 folder (type cmd in the "
                       "address bar of its window) and type the program's path and a "
                       "command there, such as:",
                       kTerminalWidth)
                << "  \"" << program << "\" check ..\\campaign\\campgn01.mis\n"
                << "The window for the same jobs is tarvik.exe.\n\n"
                << "Press a key to close this window." << std::flush;
    // waitForKey may be null in a Console; RunCommandLine tests it before it calls this function,
    // and any new caller must do the same.
    console.waitForKey();
    return static_cast<int>(ExitStatus::UsageError);
}

// Called for mistakes found before a command has started, so no file has been touched and the
// message goes to standard error with a pointer to the help.
int UsageError(std::string_view message, const Console& console) {
    console.err << message << "\nRun with --help for more information.\n" << std::flush;
    return static_cast<int>(ExitStatus::UsageError);
}

}  // namespace

// Works in four stages: the options are declared, a bare start in a window of its own is answered,
// the arguments are parsed, and the command is run. Each handler of the parse returns, so the last
// stage is reached only after a parse that threw nothing.
int RunCommandLine(const std::vector<std::string>& arguments, const Console& console) {
    CLI::App app("Tarvik massages the flights of a campaign mission file between two missions.",
                 "tarvik-cli");
    // Set first, so that the commands take it too.
    app.formatter(std::make_shared<HelpFormatter>());
    // Meeting this flag makes the parser throw a CLI::Success, as --help does; both are answered
    // in the handler below.
    app.set_version_flag("-V,--version", kVersion);
    // Options are written with dashes everywhere; a path such as /tmp/campgn01.mis is a path.
    app.allow_windows_style_options(false);
    // Exactly one command must be given. The choice at the end of the function relies on it.
    app.require_subcommand(1);
    // "Massage" is massage; the commands inherit this.
    app.ignore_case();

    // The parser writes into this struct during app.parse, and the lambda that runs the command
    // reads it after that, so it has to stay in this scope; the structs of the other commands
    // follow the same rule.
    MassageOptions massage;
    CLI::App* massageCommand = app.add_subcommand(
        "massage", "Massage the campaign and write it back (in place unless --output is given)");
    massageCommand->footer(Footer(kMassageFooter, kMassageExitStatuses));
    AddCommonOptions(*massageCommand, massage.common);
    AddFileOption(*massageCommand, "--output", massage.output,
                  "Write the massaged campaign to this file instead (its .dat is not written)");
    massageCommand->add_flag("--dry-run", massage.dryRun, "Massage but write no mission file");
    massageCommand->add_flag("--no-backup", massage.noBackup,
                             "Do not keep the previous mission file as <name>.bak");
    // AddFileOption gives "-" no special treatment: it passes through the same two checks as any
    // path. The same goes for the other options that accept it.
    AddFileOption(*massageCommand, "--report-before", massage.reportBefore,
                  "Write the report of the campaign as read to this file (- for standard "
                  "output)");
    AddFileOption(*massageCommand, "--report-after", massage.reportAfter,
                  "Write the report of the massaged campaign to this file (- for standard "
                  "output)");
    AddFileOption(*massageCommand, "--changes", massage.changes,
                  "Write what the massage did to each flight to this file (- for standard "
                  "output), also with --dry-run");
    // The seed has a check of its own in place of the path checks, and a value it refuses ends the
    // parse in that check's words.
    massageCommand
        ->add_option("--seed", massage.seed,
                     "Seed of the random sequence, a signed 32-bit number (default: the "
                     "window's fixed seed -1)")
        ->type_name(kNumberValue)
        ->check(kSeedNumber);

    ReportOptions report;
    CLI::App* reportCommand = app.add_subcommand(
        "report", "Write the report of the campaign as read (default: MissionReport.txt)");
    reportCommand->footer(Footer(kReportFooter, kReportExitStatuses));
    AddCommonOptions(*reportCommand, report.common);
    // capture_default_str takes the text report.output holds at this moment and shows it in the
    // help, so the default has to be in the struct before this call.
    AddFileOption(*reportCommand, "-o,--output", report.output,
                  "The report file, - for standard output")
        ->capture_default_str();

    CheckOptions check;
    CLI::App* checkCommand = app.add_subcommand(
        "check",
        "List every consistency problem of the campaign on standard output; change "
        "nothing");
    checkCommand->footer(Footer(kCheckFooter, kCheckExitStatuses));
    AddCommonOptions(*checkCommand, check.common);
    RestoreOptions restore;
    CLI::App* restoreCommand = app.add_subcommand(
        "restore", "Undo the last write: put the mission file's backup (MISSION.bak) back");
    restoreCommand->footer(Footer(kRestoreFooter, kRestoreExitStatuses));
    // MISSION is declared directly and not through AddCommonOptions, so --start-dir, --setup and
    // --data-dir are no options of restore.
    AddFileOption(*restoreCommand, "MISSION", restore.mission,
                  "The campaign mission file (campgn??.mis)")
        ->required();
    restoreCommand->add_flag("--dry-run", restore.dryRun,
                             "Say what the restore would do, and write nothing");
    // Set last, so that the commands do not inherit it.
    app.footer(Footer(kMainFooter, kAllExitStatuses));

    // One argument is the program's name alone. Where waitForKey is null, the same bare start goes
    // on to the argument check and the parse below.
    if (arguments.size() <= 1 && console.waitForKey != nullptr) {
        return UsageInAWindowOfItsOwn(app, arguments.empty() ? "tarvik-cli" : arguments.front(),
                                      console);
    }
    try {
        // The check takes the app, so it has to come after every command and option has been
        // declared. The words it returns are kept in a named vector because argv points into their
        // text.
        const std::vector<std::string> words = CheckedArguments(app, arguments);
        std::vector<const char*> argv;
        for (const std::string& argument : words) {
            argv.push_back(argument.c_str());
        }
        // CLI11 takes the first entry for the program's name and starts reading at the second, so
        // the name has to stay in front.
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const UsageSlip& slip) {
        return UsageError(slip.what(), console);
    } catch (const CLI::Success& request) {
        // --help or --version.
        return Run(
            [&] {
                // CLI::Success derives from CLI::ParseError, so its handler must stand before that
                // one, or --help would end as a usage error. Printing through Run has the output
                // flushed, and help that could not be written ends as Failed.
                app.exit(request, console.out, console.err);
                return ExitStatus::Done;
            },
            console);
    } catch (const CLI::ParseError& error) {
        // Only a value that its option's own check refused comes this far, in the check's words.
        return UsageError(error.what(), console);
    }

    // The lambdas capture by reference and Run calls them before it returns, so the option structs
    // are still alive.
    if (massageCommand->parsed()) {
        return Run([&] { return RunMassageCommand(massage, console); }, console);
    }
    if (reportCommand->parsed()) {
        return Run([&] { return RunReportCommand(report, console); }, console);
    }
    if (restoreCommand->parsed()) {
        return Run([&] { return RunRestoreCommand(restore, console); }, console);
    }
    // No test is needed for check: exactly one command was parsed, and the other three have been
    // ruled out.
    return Run([&] { return RunCheckCommand(check, console); }, console);
}

}  // namespace tarvik::cli
