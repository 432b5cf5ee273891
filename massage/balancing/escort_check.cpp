/*
 * Walks the kept missions once, gathering the flight that each escort protects and the FlightId
 * behind each rendevous waypoint, then compares the two lists. Both numbers are read as they stand
 * in the records, so the comparison only makes sense when they share one numbering: after the
 * escort repair has moved the references and the renumbering has moved the FlightIds.
 */
#include "massage/balancing/escort_check.h"

#include <algorithm>
#include <cstdint>

#include "massage/balancing/mission_lookup.h"
#include "reference/campaign_codes.h"

namespace tarvik {

std::vector<std::string> EscortCheckMessages(const Campaign& campaign) {
    std::vector<std::int32_t> escorted;
    std::vector<std::int32_t> rendezvous;
    for (std::size_t i = 0; i < campaign.Missions.size(); ++i) {
        if (campaign.IsDropped(i)) {
            continue;
        }
        const MissionRecord& mission = campaign.Missions[i];
        if (mission.MissionType() == mission_type::Escort) {
            escorted.push_back(mission.EscortedFlightId);
        }
        for (const WaypointRecord& waypoint : mission.UsedWaypoints()) {
            if (waypoint.Action == waypoint_action::Rendevous) {
                rendezvous.push_back(mission.FlightId());
            }
        }
    }

    // Waypoints are counted, not flights: one escort for a flight with two rendevous waypoints is
    // 1 against 2, which gives the count message and skips the search by number.
    if (escorted.size() != rendezvous.size()) {
        return {"Error: Number of escort missions does not match missions needing escort"};
    }
    std::vector<std::string> messages;
    for (const std::int32_t e : escorted) {
        if (std::find(rendezvous.begin(), rendezvous.end(), e) == rendezvous.end()) {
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
