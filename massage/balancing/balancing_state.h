// The work tables of the campaign-wide steps, for the one massage of a run.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "massage/balancing/drop_reason.h"

namespace tarvik {

inline constexpr std::int16_t kNoMission = -1;

// The work tables of the campaign-wide steps for the one massage of a run. The lists grow as
// needed; their counts are their sizes.
struct BalancingState {
    // Mission indexes of the player's squadron: slot 0 is the player's own flight (kNoMission
    // until found), then the squadron's other flights in mission order.
    std::vector<std::int16_t> PlayerSquadFlights{kNoMission};
    // Planes handed out to the flights of each squadron other than the player's, by SquadronId.
    std::map<std::int32_t, std::int16_t> SquadPlanes;
    // FlightIds of the flights whose escort was dropped.
    std::vector<std::int32_t> UnescortedFlights;
    // FlightId of each dropped flight other than an escort, once per rendevous waypoint it has.
    std::vector<std::int32_t> DroppedEscortedFlights;
    // Set once the player's own flight is dropped: the campaign must then not be written.
    bool playerFlightDropped = false;
    // Why each dropped mission went; only the report reads it, no step decides by it.
    MissionDropReasons dropReasons;

    // The next free slot of PlayerSquadFlights.
    int PlayerSquadCount() const { return static_cast<int>(PlayerSquadFlights.size()); }
    int DroppedEscortedCount() const { return static_cast<int>(DroppedEscortedFlights.size()); }

    // Keeps the first reason of a mission dropped more than once.
    void RecordDropReason(std::int16_t m, DropReason reason) { dropReasons.try_emplace(m, reason); }
};

}  // namespace tarvik
