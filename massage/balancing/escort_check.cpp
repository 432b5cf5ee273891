// The escort check: escorts and rendevous waypoints compared, a message for each mismatch.
#include "massage/balancing/escort_check.h"

#include <algorithm>
#include <cstdint>

#include "massage/balancing/mission_lookup.h"
#include "reference/campaign_codes.h"

namespace tarvik {

// Gathers the escort links of the undropped missions in one pass, then turns the differences into
// message texts and hands these to the sink. The campaign is only read. Each check collects the
// links afresh, so its result follows the drop marks and FlightIds as they stand at that moment,
// and both must be settled beforehand.
EscortLinks CollectEscortLinks(const Campaign& campaign) {
    EscortLinks links;
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        if (campaign.IsDropped(i)) {
            continue;
        }
        const MissionRecord& mission = campaign.Missions[i];
        if (mission.MissionType() == mission_type::Escort) {
            links.escorted.push_back(mission.EscortedFlightId);
        }
        const auto waypoints = mission.UsedWaypoints();
        for (std::size_t w = 0; w < waypoints.size(); ++w) {
            if (waypoints[w].Action == waypoint_action::Rendevous) {
                // A flight with two rendevous waypoints is entered twice, so it takes two escorts
                // for the counts to agree.
                links.rendezvous.push_back({mission.FlightId(), static_cast<int>(w) + 1});
            }
        }
    }
    return links;
}

std::vector<std::string> EscortCheckMessages(const Campaign& campaign) {
    const EscortLinks links = CollectEscortLinks(campaign);
    if (links.escorted.size() != links.rendezvous.size()) {
        return {"Error: Number of escort missions does not match missions needing escort"};
    }
    std::vector<std::string> messages;
    for (const std::int32_t e : links.escorted) {
        // With escorts for flights 4 and 9 and rendevous waypoints in flights 4 and 6, only 9 gets
        // a message.
        if (std::ranges::none_of(links.rendezvous, [e](const EscortLinks::Rendezvous& r) {
                return r.flightId == e;
            })) {
            messages.push_back("Error: Escort flight not found : " + std::to_string(e));
        }
    }
    return messages;
}

void CheckEscorts(const Campaign& campaign, MessageSink& messages) {
    for (const std::string& message : EscortCheckMessages(campaign)) {
        messages.Show(message);
    }
}

}  // namespace tarvik
