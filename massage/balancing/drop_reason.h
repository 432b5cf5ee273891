// The step of the massage that dropped each flight, for the report.
#pragma once

#include <cstdint>
#include <map>

namespace tarvik {

// The step of the massage that took a flight out of the campaign.
enum class DropReason {
    FlightSize,              // dropped at random by the flight size check
    SquadronBudget,          // too little left of its squadron's budget of planes
    PlayerSquadronStaffing,  // the player's squadron had too few pilots for it, or let it go
    EscortRepair,            // an escort whose protected flight was dropped
};

// The step that first dropped each dropped mission, by mission index. A mission dropped a
// second time keeps its first reason: that step is the one that took it out.
using MissionDropReasons = std::map<std::int16_t, DropReason>;

}  // namespace tarvik
