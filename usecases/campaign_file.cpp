#include "usecases/campaign_file.h"

#include "campaign/mission_file.h"

namespace tarvik {

OpenedCampaign OpenCampaignFile(const std::filesystem::path& missionFile) {
    OpenedCampaign opened{.campaign = ReadCampaign(missionFile), .source = {}};
    opened.source = *opened.campaign.Source;
    return opened;
}

SafeWriteResult WriteCampaignBack(const OpenedCampaign& opened, bool keepBackup) {
    return WriteCampaignTo(opened, opened.source.path, keepBackup);
}

SafeWriteResult WriteCampaignTo(const OpenedCampaign& opened, const std::filesystem::path& target,
                                bool keepBackup) {
    return WriteCampaign(opened.campaign, target, SafeWriteOptions{.keepBackup = keepBackup});
}

}  // namespace tarvik
