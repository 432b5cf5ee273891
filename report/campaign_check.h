// The campaign check: every consistency problem a player should know of, in the player's words.
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"

namespace tarvik {

// Every consistency problem of a campaign that a player should know of before flying it, one
// text each in the player's words, in one pass: the player's flight, then flight by flight its
// number, squadron, mission type, escort link, rendevous waypoints, planes and waypoints.
// Dropped flights are left out. Empty when the campaign is sound.
std::vector<std::string> CampaignProblems(const Campaign& campaign, const ReferenceData& reference);

}  // namespace tarvik
