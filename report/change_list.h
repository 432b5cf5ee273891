// The change list: what the massage did to each flight, and its text in aligned columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/campaign_records.h"
#include "massage/balancing/drop_reason.h"
#include "reference/reference_data.h"

namespace tarvik {

// A flight as read, or as the massage left it.
struct FlightState {
    std::int32_t flightId = 0;
    std::string_view missionName;  // the mission type's name, "Unknown" outside the table
    std::int32_t numAircraft = 0;
    // The altitude of the first waypoint that takes the mission's cruise altitude, as the
    // report prints it; none when the flight has no such waypoint.
    std::optional<std::int32_t> cruiseAltitude;

    bool operator==(const FlightState&) const = default;
};

// What the massage did to one flight read.
struct FlightChange {
    std::string squadronName;
    FlightState before;
    // None when the massage dropped the flight; droppedBy then names the step that did.
    std::optional<FlightState> after;
    std::optional<DropReason> droppedBy;
    // The number of the flight an escort names changed, as the renumbering moved it.
    bool escortRenumbered = false;
    // The escort repair turned the flight's rendevous waypoints into Navigate: its escort was
    // dropped, so it no longer waits for it.
    bool escortRepaired = false;

    bool Unchanged() const { return after == before && !escortRenumbered && !escortRepaired; }
    bool operator==(const FlightChange&) const = default;
};

// Compares the campaign as read with the same campaign after its massage, one entry per
// flight read, in the order of the file. The massage keeps every record in its slot and only
// marks the dropped ones, so slot i of both is the same flight; campaigns with different
// numbers of records throw std::invalid_argument.
std::vector<FlightChange> ListFlightChanges(const Campaign& asRead, const Campaign& massaged,
                                            const MissionDropReasons& dropReasons,
                                            const ReferenceData& reference);

// The change list as plain text: a header line, then one line per flight in aligned columns,
// each value shown as "before -> after" where it changed, and a line on what an altitude of
// "-" means where one shows. The platform's own line ends: the change list is read in an
// editor or a terminal, not by the simulator.
std::string ChangeListText(const std::vector<FlightChange>& changes);

}  // namespace tarvik
