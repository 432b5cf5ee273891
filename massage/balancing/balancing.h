// The campaign-wide massage steps: the chief header of massage/balancing/, bringing every step.
#pragma once

// The massage runs them in this order: the flight size check and the drops, the squadron budgets
// and the player's squadron, the escort repair, the renumbering and the escort check, and the
// formations.
#include "massage/balancing/balancing_state.h"
#include "massage/balancing/drop_reason.h"
#include "massage/balancing/escort_check.h"
#include "massage/balancing/escort_repair.h"
#include "massage/balancing/flight_size_check.h"
#include "massage/balancing/formation_choice.h"
#include "massage/balancing/mission_drop.h"
#include "massage/balancing/mission_renumbering.h"
#include "massage/balancing/plane_count_error.h"
#include "massage/balancing/player_squadron_staffing.h"
#include "massage/balancing/squadron_budget.h"
