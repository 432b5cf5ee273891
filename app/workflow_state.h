// Where the player is in the fixed order of commands, and which buttons lead on there.
#pragma once

#include "app/mission_view.h"

namespace tarvik {

// Where the player is in the fixed order of commands. One run opens at most one file,
// massages it at most once and writes it at most once.
enum class WorkflowState {
    Start,       // nothing opened yet
    Opened,      // a campaign is read
    Massaged,    // massaged in memory, not yet written
    Written,     // written back
    Unwritable,  // massaged, but the player's own flight was dropped: never written
};

// Whether a button leads on in a state. "Exit" is enabled in every state, and the report
// never changes the state.
bool IsEnabled(WorkflowState state, MissionButton button);

}  // namespace tarvik
