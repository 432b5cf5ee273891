// The largest campaign the model holds, built in memory for the benchmarks.
#pragma once

#include "campaign/campaign_records.h"

namespace tarvik::bench {

// The largest campaign the model holds: 201 flights of 31 waypoints each; every odd flight
// escorts the flight before it, which meets it at a rendevous waypoint; the player's squadron
// (squadron 0) flies flights 0 to 11.
Campaign LargestCampaign();

}  // namespace tarvik::bench
