// The escort check: escorts and rendevous waypoints compared, a message for each mismatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "massage/common/message_sink.h"

namespace tarvik {

// The two lists the escort check compares, of the missions that stay in index order: the flight
// each Escort mission names, and the flight of each rendevous waypoint with its number (1 up).
// One escort meets its flight at one rendevous waypoint.
struct EscortLinks {
    struct Rendezvous {
        std::int32_t flightId;
        int waypoint;
    };
    std::vector<std::int32_t> escorted;
    std::vector<Rendezvous> rendezvous;
};

EscortLinks CollectEscortLinks(const Campaign& campaign);

// Compares the escorts of the missions that stay with their rendevous waypoints, entry by
// entry, and gives a message for every mismatch: one when the counts differ, otherwise one
// for each escorted flight that no rendevous waypoint names. Changes nothing.
std::vector<std::string> EscortCheckMessages(const Campaign& campaign);

// Shows the messages of EscortCheckMessages.
void CheckEscorts(const Campaign& campaign, MessageSink& messages);

}  // namespace tarvik
