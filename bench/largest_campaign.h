#pragma once

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"

namespace tarvik::bench {

// The largest campaign the model holds: 201 flights of 31 waypoints each; every odd flight
// escorts the flight before it, which meets it at a rendevous waypoint; the player's squadron
// (squadron 0) flies flights 0 to 11.
Campaign LargestCampaign();

// Full reference tables for it: the test fixtures' Tarvik.ini and Brenlow.txt, and a roster
// of 190 named squadrons.
ReferenceData BenchReference();

}  // namespace tarvik::bench
