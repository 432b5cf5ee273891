// Which buttons lead on in each state of the workflow, one row per state.
#include "app/workflow_state.h"

#include <array>

namespace tarvik {
namespace {

// Answers from a constexpr table indexed by the numeric value of the state, so no search is
// needed. The static_assert ties the order of the rows to the order of the enum at build time.
// IsEnabled relies on that when it picks a row and reads the button's column.
struct StateRow {
    WorkflowState state;
    bool open, massage, report, write;
};

constexpr std::array<StateRow, 5> kStates{{
    {WorkflowState::Start, true, false, false, false},
    {WorkflowState::Opened, false, true, true, false},
    {WorkflowState::Massaged, false, false, true, true},
    {WorkflowState::Written, false, false, true, false},
    {WorkflowState::Unwritable, false, false, true, false},
}};
static_assert(
    [] {
        // A row missing from the initializer would be value-initialized to Start, which is refused
        // here at any index above 0.
        for (std::size_t row = 0; row < kStates.size(); ++row) {
            if (kStates[row].state != static_cast<WorkflowState>(row)) {
                return false;
            }
        }
        return true;
    }(),
    "one row per state, in the order of the states");

}  // namespace

bool IsEnabled(WorkflowState state, MissionButton button) {
    const StateRow& row = kStates[static_cast<std::size_t>(state)];
    switch (button) {
        case MissionButton::Open:
            return row.open;
        case MissionButton::Massage:
            return row.massage;
        case MissionButton::Report:
            return row.report;
        case MissionButton::Write:
            return row.write;
        case MissionButton::Exit:
            // Exit has no column in the table and takes the true below.
            break;
    }
    return true;
}

}  // namespace tarvik
