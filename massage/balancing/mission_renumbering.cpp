// RenumberMissions: the missions that stay numbered 0, 1, 2, ... in index order.
#include "massage/balancing/mission_renumbering.h"

namespace tarvik {

void RenumberMissions(Campaign& campaign) {
    std::int32_t next = 0;
    for (std::int32_t i = 0; i < campaign.MissionCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (campaign.IsDropped(index)) {
            continue;
        }
        // The player's flight is known by its index: a freshly read file numbers by position.
        if (i == campaign.PlayerFlightId) {
            campaign.PlayerFlightId = next;
        }
        campaign.Missions[index].SetFlightId(next);
        ++next;
    }
    campaign.KeptMissionCount = next;
}

}  // namespace tarvik
