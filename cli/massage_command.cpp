#include "cli/massage_command.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "campaign/mission_file.h"
#include "cli/massage_summary.h"
#include "cli/reference_location.h"
#include "cli/report_command.h"
#include "cli/utf8_arguments.h"
#include "files/error.h"
#include "files/file_access.h"
#include "massage/common/random_sequence.h"
#include "massage/massage_sequence.h"
#include "report/change_list.h"

namespace tarvik::cli {
namespace fs = std::filesystem;

namespace {

// Checked before anything is written: the campaign goes back over its mission file or to the
// output, and neither it nor a report may replace another file the run reads.
void RefuseToOverwriteInputs(const MassageOptions& options, const fs::path& target) {
    std::vector<fs::path> kept = FilesRead(options.common);
    if (!options.dryRun) {
        RefuseToReplace(target, std::span(kept).subspan(1));
    }
    kept.push_back(target);
    RefuseReportOver(options.reportBefore, kept);
    RefuseReportOver(options.reportAfter, kept);
    RefuseReportOver(options.changes, kept);
}

void WriteChangesTo(const std::string& destination, const std::vector<FlightChange>& changes,
                    const Console& console) {
    if (destination == kStandardOutput) {
        console.out << ChangeListText(changes);
        console.Deliver();
    } else {
        WriteChangeList(PathFromUtf8(destination), changes);
    }
}

// Removes the file that a report written to destination went to (through a link, the file it
// leads to).
void RemoveReport(const std::string& destination) {
    if (!destination.empty() && destination != kStandardOutput) {
        std::error_code ignored;
        fs::remove(FileBehindLinks(PathFromUtf8(destination)), ignored);
    }
}

}  // namespace

ExitStatus RunMassageCommand(const MassageOptions& options, const Console& console) {
    const ReferenceData reference = LoadReferenceData(options.common);
    Campaign campaign = ReadCampaign(PathFromUtf8(options.common.mission));
    const fs::path target =
        PathFromUtf8(options.output.empty() ? options.common.mission : options.output);
    RefuseToOverwriteInputs(options, target);
    if (!options.reportBefore.empty()) {
        WriteReportTo(options.reportBefore, campaign, reference, console);
    }

    // The change list compares the massaged campaign with this copy of it as read.
    std::optional<Campaign> asRead;
    if (!options.changes.empty()) {
        asRead = campaign;
    }

    // A negative seed stands for its unsigned 32-bit twin, so -1 is the window's fixed seed.
    SeededRandomSequence random(static_cast<std::uint32_t>(options.seed));
    ConsoleMessageSink messages(console);
    MassageSummary summary;
    summary.outcome = RunMassage(campaign, reference, random, messages);
    summary.seed = options.seed;
    summary.reportBefore = options.reportBefore;
    summary.reportAfter = options.reportAfter;
    summary.changes = options.changes;

    // The report after and the change list come before the mission file, so that one that
    // cannot be written leaves the mission file untouched, as every failure does; they are
    // taken back if the mission file then cannot be written.
    if (!options.reportAfter.empty()) {
        WriteReportTo(options.reportAfter, campaign, reference, console);
    }
    if (asRead) {
        WriteChangesTo(options.changes,
                       ListFlightChanges(*asRead, campaign, summary.outcome.DropReasons, reference),
                       console);
    }

    ExitStatus status = ExitStatus::Done;
    if (!summary.outcome.MayWrite) {
        summary.missionFile =
            DisplayName(target) + " not written: the massage dropped the player's own flight";
        status = ExitStatus::PlayerFlightDropped;
    } else if (options.dryRun) {
        summary.missionFile = DisplayName(target) + " not written (dry run)";
    } else {
        SafeWriteResult written;
        try {
            written =
                WriteCampaign(campaign, target, SafeWriteOptions{.keepBackup = !options.noBackup});
        } catch (const FileError&) {
            // The report after and the change list describe a campaign that was not saved.
            RemoveReport(options.reportAfter);
            RemoveReport(options.changes);
            throw;
        }
        summary.missionFile = DisplayName(target) + " written";
        if (written.backup) {
            summary.missionFile += ", the previous file kept as " + DisplayName(*written.backup);
        }
    }
    console.out << FormatMassageSummary(summary) << std::flush;
    return status;
}

}  // namespace tarvik::cli
