// An opened campaign's file: the problems a check finds in it, and its write back or elsewhere.
#include "usecases/campaign_file.h"

#include "files/file_access.h"
#include "report/campaign_check.h"
#include "report/counted.h"

namespace tarvik {

// Checks and writes an opened campaign with regard to the file it was read from. The check puts
// the problem of leftover bytes first, then appends the campaign's own problems in the order they
// come. The write compares its target with the source path, and passes on the snapshot taken at
// reading when both name one file.
std::vector<std::string> CampaignFileProblems(const OpenedCampaign& opened,
                                              const ReferenceData& reference) {
    std::vector<std::string> problems;
    if (const std::uint64_t bytes = opened.bytesAfterRecords; bytes > 0) {
        const bool one = bytes == 1;
        problems.push_back(DisplayName(opened.source.path) + ": " + Counted(bytes, "byte") +
                           " after the last record " + (one ? "is" : "are") +
                           " no part of the campaign; a write leaves " + (one ? "it" : "them") +
                           " out");
    }
    const std::vector<std::string> ofCampaign = CampaignProblems(opened.campaign, reference);
    problems.insert(problems.end(), ofCampaign.begin(), ofCampaign.end());
    return problems;
}

SafeWriteResult WriteCampaignTo(const OpenedCampaign& opened, const std::filesystem::path& target,
                                bool keepBackup, FileSystem& files) {
    SafeWriteOptions options{.keepBackup = keepBackup};
    if (NameSameFile(target, opened.source.path)) {
        // Set for a write back alone: a file at another target was never the one read, so the
        // snapshot says nothing about it.
        options.unchangedSince = opened.source.snapshot;
    }
    return WriteCampaign(opened.campaign, target, options, files);
}

}  // namespace tarvik
