#include "usecases/massage_job.h"

#include <array>
#include <span>
#include <vector>

#include "files/error.h"
#include "report/campaign_check.h"
#include "usecases/campaign_file.h"
#include "usecases/files_read.h"

namespace tarvik {
namespace {

// Checked before anything is written: the campaign goes back over its mission file or to the
// target, and neither it nor a text may replace another file the run reads.
void RefuseToOverwriteInputs(const MassageJob& job, const Install& install) {
    const std::vector<std::filesystem::path> read = FilesRead(job.missionFile, install);
    if (!job.dryRun) {
        RefuseToReplace(job.target, std::span(read).subspan(1));
    }
    const std::array target{job.target};
    for (const auto* text : {&job.reportBefore, &job.reportAfter, &job.changes}) {
        if (*text) {
            RefuseToWriteOver(**text, read);
            RefuseToWriteOver(**text, target, "where the massaged campaign goes");
        }
    }
}

}  // namespace

MassageJobResult RunMassageJob(const MassageJob& job, const Install& install,
                               const ReferenceData& reference, MessageSink& messages) {
    OpenedCampaign opened = OpenCampaignFile(job.missionFile);
    RefuseToOverwriteInputs(job, install);
    if (job.warn) {
        for (const std::string& problem : CampaignProblems(opened.campaign, reference)) {
            job.warn(problem);
        }
    }
    if (job.reportBefore) {
        WriteReportTo(*job.reportBefore, opened.campaign, reference);
    }

    // The change list compares the massaged campaign with this copy of it as read.
    std::optional<Campaign> asRead;
    if (job.changes) {
        asRead = opened.campaign;
    }

    SeededRandomSequence random(job.seed);
    MassageJobResult result;
    result.target = DisplayName(job.target);
    result.outcome = RunMassage(opened.campaign, reference, random, messages);

    if (job.reportAfter) {
        WriteReportTo(*job.reportAfter, opened.campaign, reference);
    }
    if (asRead) {
        WriteChangeListTo(*job.changes, ListFlightChanges(*asRead, opened.campaign,
                                                          result.outcome.dropReasons, reference));
    }
    if (!result.outcome.mayWrite || job.dryRun) {
        return result;
    }
    SafeWriteResult written;
    try {
        written = WriteCampaignTo(opened, job.target, job.keepBackup);
    } catch (const FileError&) {
        // The report after and the change list describe a campaign that was not saved.
        for (const auto* text : {&job.reportAfter, &job.changes}) {
            if (*text) {
                TakeBack(**text);
            }
        }
        throw;
    }
    result.written = true;
    if (written.backup) {
        result.backup = DisplayName(*written.backup);
    }
    return result;
}

}  // namespace tarvik
