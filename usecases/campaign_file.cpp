#include "usecases/campaign_file.h"

namespace tarvik {

OpenedCampaign OpenCampaignFile(const std::filesystem::path& missionFile) {
    return ReadCampaign(missionFile);
}

SafeWriteResult WriteCampaignBack(const OpenedCampaign& opened, bool keepBackup) {
    SafeWriteOptions options{.keepBackup = keepBackup};
    options.unchangedSince = opened.source.snapshot;
    return WriteCampaign(opened.campaign, opened.source.path, options);
}

SafeWriteResult WriteCampaignTo(const OpenedCampaign& opened, const std::filesystem::path& target,
                                bool keepBackup) {
    SafeWriteOptions options{.keepBackup = keepBackup};
    // Another name of the mission file (a link, another spelling) is a write back over it.
    if (NameSameFile(target, opened.source.path)) {
        options.unchangedSince = opened.source.snapshot;
    }
    return WriteCampaign(opened.campaign, target, options);
}

}  // namespace tarvik
