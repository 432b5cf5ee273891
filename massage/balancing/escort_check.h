#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "massage/common/message_sink.h"

namespace tarvik {

// Compares the escorts of the missions that stay with their rendevous waypoints, entry by
// entry, and gives a message for every mismatch: one when the counts differ, otherwise one
// for each escorted flight that no rendevous waypoint names. Changes nothing.
std::vector<std::string> EscortCheckMessages(const Campaign& campaign);

// Shows the messages of EscortCheckMessages.
void CheckEscorts(const Campaign& campaign, MessageSink& messages);

}  // namespace tarvik
