// The massage job: one whole massage of a mission file, its writes in their order.
#include "usecases/massage_job.h"

#include <string>
#include <utility>
#include <vector>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "report/campaign_check.h"
#include "usecases/kept_files.h"
#include "usecases/own_writes.h"
#include "usecases/write_recovery.h"

namespace tarvik {
namespace {

// Checked before anything is written: the campaign goes back over its mission file or to the
// target, and neither it nor a text may replace a file the run keeps.
void RefuseToOverwriteInputs(const MassageJob& job, const OpenedCampaign& opened,
                             const Install& install) {
    const KeptFiles kept(opened, install, job.target);
    if (!job.dryRun) {
        kept.RefuseCampaignTarget();
    }
    for (const auto* text : {&job.reportBefore, &job.reportAfter, &job.changes}) {
        if (*text) {
            kept.RefuseText(**text);
        }
    }
}

// The texts take their files' places once the campaign is written. One that cannot then says
// that the campaign was written all the same: the player must not think it unsaved.
void CommitTexts(std::vector<PendingText>& texts, MassageJobResult& result) {
    for (PendingText& text : texts) {
        try {
            std::vector<std::string> warnings = text.Commit();
            result.warnings.insert(result.warnings.end(), warnings.begin(), warnings.end());
        } catch (const FileError& error) {
            if (!result.written) {
                throw;
            }
            throw AllTheSame(error.what(), "the campaign was written", result.target);
        }
    }
}

}  // namespace

MassageJobResult RunMassageJob(const MassageJob& job, const Install& install,
                               const ReferenceData& reference, MessageSink& messages,
                               FileSystem& files) {
    // A dry run writes nothing of the mission file: a write of it that was stopped is only told.
    if (!job.dryRun) {
        RecoverInterruptedWrite(job.missionFile, job.ownWrites, messages, files);
    } else if (const std::optional<std::string> found = InterruptedWriteFound(job.missionFile)) {
        messages.Show(*found);
    }
    OpenedCampaign opened = ReadCampaign(job.missionFile);
    RefuseToOverwriteInputs(job, opened, install);
    if (job.warn) {
        std::vector<std::string> problems = CampaignProblems(opened.campaign, reference);
        if (!problems.empty()) {
            job.warn(FirstProblems(std::move(problems)));
        }
    }
    // Every text is written before the mission file, so that one that fails leaves it
    // untouched, but takes its file's place only after it: a write that fails or is refused
    // leaves the older texts as they were.
    std::vector<PendingText> texts;
    if (job.reportBefore) {
        texts.push_back(PrepareReport(*job.reportBefore, opened.campaign, reference, files));
    }

    // The change list compares the massaged campaign with this copy of it as read.
    std::optional<Campaign> asRead;
    if (job.changes) {
        asRead = opened.campaign;
    }

    SeededRandomSequence random(job.seed);
    MassageJobResult result;
    result.target = DisplayName(job.target);
    result.bytesAfterRecords = opened.bytesAfterRecords;
    result.outcome = RunMassage(opened.campaign, reference, random, messages);

    if (job.reportAfter) {
        texts.push_back(PrepareReport(*job.reportAfter, opened.campaign, reference, files));
    }
    if (asRead) {
        texts.push_back(PrepareChangeList(
            *job.changes,
            ListFlightChanges(*asRead, opened.campaign, result.outcome.dropReasons, reference),
            files));
    }
    if (result.outcome.mayWrite && !job.dryRun) {
        const CampaignWriteBack written = WriteCampaignKeepingSimulatorFile(
            opened, job.target, job.keepBackup, job.ownWrites, files);
        result.written = true;
        if (written.written.backup) {
            result.backup = DisplayName(*written.written.backup);
        }
        if (written.simulatorFileKept) {
            result.simulatorFileKept = DisplayName(*written.simulatorFileKept);
        }
        result.recordProblem = written.recordProblem;
        result.warnings = written.written.warnings;
    }
    CommitTexts(texts, result);
    return result;
}

}  // namespace tarvik
