// tarvik-cli massage: the massage job run as the options say, and its summary.
#include "cli/massage_command.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/command_start.h"
#include "cli/massage_summary.h"
#include "cli/report_command.h"
#include "report/counted.h"
#include "usecases/massage_job.h"
#include "usecases/own_writes.h"
#include "usecases/player_paths.h"
#include "usecases/shown_problems.h"

namespace tarvik::cli {

namespace {

// Turns the options of one massage run into a job, runs it and tells the player what came of it.
// The options are resolved into paths, reference data and text destinations before the job starts,
// and the job reports back through its result and through the console. Problems and warnings go to
// the error stream as they become known, while the summary is put together from the result and
// printed on standard output at the end. The exit status follows from the same branches that word
// the mission file's line, so the two agree.
std::optional<TextDestination> OptionalDestination(const std::string& option,
                                                   const Console& console, const char* what) {
    if (option.empty()) {
        return std::nullopt;
    }
    return DestinationOf(option, console, what);
}

// The simulator folder whose tables were read, named as the mission file is: from the current
// folder when MISSION is given from there.
std::string SimulatorFolderRead(const CommandStart& start, const CommonOptions& options) {
    // The folder is shown relative only when the mission path is relative. An absolute mission
    // path leaves fromHere empty, and lexically_relative gives an empty path too when no relative
    // form exists, as between two drives; the full folder is then shown.
    const std::filesystem::path folder = SimulatorFolder(start.install.startDir);
    std::error_code error;
    const std::filesystem::path fromHere =
        start.missionFile.is_absolute()
            ? std::filesystem::path()
            : folder.lexically_relative(std::filesystem::current_path(error));
    const std::string shown = ShownPath(error || fromHere.empty() ? folder : fromHere);
    if (start.tables == TablesSource::StartFolder) {
        return shown + " (the start folder's: the campaign lies in no simulator folder)";
    }
    if (start.tables == TablesSource::Options) {
        std::string given;
        // Names just the options that were given, in this fixed order: with a start folder and a
        // data folder but no setup file, the text ends in "(given with --start-dir, --data-dir)".
        for (const auto& [option, value] : {std::pair{"--start-dir", &options.startDir},
                                            {"--setup", &options.setupFile},
                                            {"--data-dir", &options.dataDir}}) {
            if (!value->empty()) {
                given += (given.empty() ? "" : ", ") + std::string(option);
            }
        }
        return shown + " (given with " + given + ")";
    }
    return shown;
}

}  // namespace

ExitStatus RunMassageCommand(const MassageOptions& options, const Console& console) {
    const CommandStart start = StartCommand(options.common);
    MassageJob job;
    job.missionFile = start.missionFile;
    // Without an output option the target is the mission file itself, so the campaign is written
    // in place.
    job.target = options.output.empty() ? job.missionFile : TypedPath(options.output);
    job.dryRun = options.dryRun;
    job.keepBackup = !options.noBackup;
    job.ownWrites = OwnWritesRecord();
    // A negative seed stands for its unsigned 32-bit twin, so -1 is the window's fixed seed.
    job.seed = static_cast<std::uint32_t>(options.seed);
    job.reportBefore = OptionalDestination(options.reportBefore, console, "report");
    job.reportAfter = OptionalDestination(options.reportAfter, console, "report");
    job.changes = OptionalDestination(options.changes, console, "change list");
    // The callback holds the console by reference and is set before the job runs. Problems beyond
    // those in first get a single line with their count, so a badly damaged mission does not flood
    // the error stream.
    job.warn = [&console](const ShownProblems& problems) {
        for (const std::string& problem : problems.first) {
            console.Message("warning: " + problem);
        }
        if (problems.more > 0) {
            console.Message("warning: " + Counted(problems.more, "more problem") +
                            " not shown; tarvik-cli check lists them all");
        }
    };

    ConsoleMessageSink messages(console);
    const MassageJobResult result = RunMassageJob(job, start.install, start.reference, messages);
    for (const std::string& warning : result.warnings) {
        console.Message("warning: " + warning);
    }
    if (!result.recordProblem.empty()) {
        console.Message("warning: " + result.recordProblem);
    }

    MassageSummary summary;
    summary.outcome = result.outcome;
    // The signed number as the player gave it: for -1 the cast above hands the job 4294967295, but
    // the summary still shows -1.
    summary.seed = options.seed;
    summary.simulatorFolder = SimulatorFolderRead(start, options.common);
    summary.reportBefore = options.reportBefore;
    summary.reportAfter = options.reportAfter;
    summary.changes = options.changes;
    ExitStatus status = ExitStatus::Done;
    // Tested before written, because a run that dropped the player's flight has written nothing
    // either and would otherwise pass for a dry run with status Done. A dry run that drops the
    // flight therefore ends with PlayerFlightDropped as well.
    if (!result.outcome.mayWrite) {
        summary.missionFile =
            result.target + " not written: the massage dropped the player's own flight";
        status = ExitStatus::PlayerFlightDropped;
    } else if (!result.written) {
        summary.missionFile = result.target + " not written (dry run)";
    } else {
        summary.missionFile = result.target + " written";
        if (!result.backup.empty()) {
            summary.missionFile += ", the previous file kept as " + result.backup;
        }
        if (!result.simulatorFileKept.empty()) {
            summary.simulatorFile = result.simulatorFileKept +
                                    ", left as it was: the file replaced had been massaged before";
        }
    }
    if (result.bytesAfterRecords > 0) {
        summary.bytesAfterRecords =
            Counted(result.bytesAfterRecords, "byte") +
            (result.written ? ", left out of the file written" : ", which a write leaves out");
    }
    // The summary has to be in the stream before the flush, so that a failure to deliver it is
    // noticed here. FlushAfter is kept for runs that wrote the file, since its message says that
    // the change was made.
    console.out << FormatMassageSummary(summary);
    if (result.written) {
        console.FlushAfter("the campaign was written", summary.missionFile);
    }
    return status;
}

}  // namespace tarvik::cli
