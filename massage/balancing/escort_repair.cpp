// RepairEscorts: the escort links the drops broke mended, and the escorts' references renumbered.
#include "massage/balancing/escort_repair.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "massage/balancing/mission_drop.h"
#include "massage/balancing/mission_lookup.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

bool IsEscort(const MissionRecord& mission) {
    return mission.MissionType() == mission_type::Escort;
}

// Turns every rendevous waypoint into Navigate; tells whether there was one.
bool StopWaitingForEscort(MissionRecord& mission) {
    bool changed = false;
    for (WaypointRecord& waypoint : mission.UsedWaypoints()) {
        if (waypoint.Action == waypoint_action::Rendevous) {
            waypoint.Action = waypoint_action::Navigate;
            changed = true;
        }
    }
    return changed;
}

// The missions whose rendevous waypoints became Navigate, each once.
std::vector<std::size_t> ReleaseUnescortedFlights(Campaign& campaign, const BalancingState& state) {
    std::vector<std::size_t> released;
    for (const std::int32_t u : state.UnescortedFlights) {
        const std::optional<std::size_t> t = FindMissionByFlightId(campaign, u);
        if (t && StopWaitingForEscort(campaign.Missions[*t])) {
            released.push_back(*t);
        }
    }
    return released;
}

// The drop is made here directly: it records no further links.
int DropEscortsOfDroppedFlights(Campaign& campaign, BalancingState& state, MessageSink& messages) {
    int dropped = 0;
    for (std::size_t m = 0; m < campaign.Missions.size(); ++m) {
        const MissionRecord& mission = campaign.Missions[m];
        if (!IsEscort(mission)) {
            continue;
        }
        for (const std::int32_t d : state.DroppedEscortedFlights) {
            if (d != mission.EscortedFlightId) {
                continue;
            }
            // Tested before the flag is set, because the list may name the same flight several
            // times and the escort may have been dropped by an earlier step. Neither case adds to
            // the count again.
            if (!campaign.IsDropped(m)) {
                ++dropped;
            }
            campaign.MissionDropped[m] = kDropped;
            state.RecordDropReason(static_cast<std::int16_t>(m), DropReason::EscortRepair);
            if (IsPlayerFlight(campaign, mission)) {
                ReportPlayerFlightDropped(state, messages);
            }
        }
    }
    return dropped;
}

// Each escort's reference loses the dropped missions up to its flight, that flight included.
void ShiftEscortReferences(Campaign& campaign) {
    for (MissionRecord& mission : campaign.Missions) {
        if (!IsEscort(mission)) {
            continue;
        }
        // The lookup goes by FlightId, which this loop leaves alone, so lowering one escort's
        // reference cannot disturb the search for the next.
        const std::optional<std::size_t> t =
            FindMissionByFlightId(campaign, mission.EscortedFlightId);
        if (!t) {
            continue;
        }
        // Counts the drop flags from index 0 through t. With missions 1 and 3 dropped, an escort
        // of flight 4 at index 4 finds two flags and its reference becomes 2, which is the number
        // that mission gets once 0, 2 and 4 are renumbered 0, 1 and 2.
        const auto first = campaign.MissionDropped.begin();
        const auto droppedUpToFlight =
            std::count(first, first + static_cast<std::ptrdiff_t>(*t) + 1, kDropped);
        mission.EscortedFlightId -= static_cast<std::int32_t>(droppedUpToFlight);
    }
}

}  // namespace

EscortRepairs RepairEscorts(Campaign& campaign, BalancingState& state, MessageSink& messages) {
    EscortRepairs repairs;
    const std::vector<std::size_t> released = ReleaseUnescortedFlights(campaign, state);
    repairs.escortsDropped = DropEscortsOfDroppedFlights(campaign, state, messages);
    // A flight that was dropped all the same was not mended for the player.
    repairs.flightsUnescorted = static_cast<int>(std::ranges::count_if(
        released, [&campaign](std::size_t t) { return !campaign.IsDropped(t); }));
    ShiftEscortReferences(campaign);
    return repairs;
}

}  // namespace tarvik
