// RenumberMissions: the missions that stay numbered 0, 1, 2, ... in index order.
#pragma once

#include "campaign/campaign_records.h"

namespace tarvik {

// Numbers the missions that stay 0, 1, 2, ... in index order; PlayerFlightId follows its
// mission (it stays as it was when that mission was dropped) and KeptMissionCount becomes the
// number of missions that stay.
void RenumberMissions(Campaign& campaign);

}  // namespace tarvik
