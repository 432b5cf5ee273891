// The change list: what the massage did to each flight, and its text in aligned columns.
#include "report/change_list.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "files/line_end.h"
#include "massage/per_mission_pass.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

// Chosen on the flight as read: the escort repair may later turn a rendevous waypoint, which
// kept its altitude, into a Navigate one.
std::optional<std::size_t> CruiseWaypoint(const MissionRecord& asRead) {
    const std::span<const WaypointRecord> waypoints = asRead.UsedWaypoints();
    const auto count = static_cast<std::int32_t>(waypoints.size());
    // j counts from 1, as TakesCruiseAltitude is given it, while the result is an index from 0: a
    // match at j = 3 returns 2. The first match wins, and a flight without used waypoints skips
    // the loop and gets none.
    for (std::int32_t j = 1; j <= count; ++j) {
        if (TakesCruiseAltitude(j, count, waypoints[static_cast<std::size_t>(j - 1)].Action)) {
            return static_cast<std::size_t>(j - 1);
        }
    }
    return std::nullopt;
}

// The caller picks the waypoint once and passes the same index for both states, so the two
// altitudes belong to the same waypoint. The index was found in UsedWaypoints but is applied to
// Waypoints, which relies on both starting at the same record.
FlightState StateOf(const MissionRecord& mission, std::optional<std::size_t> cruiseWaypoint) {
    FlightState state;
    state.flightId = mission.FlightId();
    // missionName is a view, so the text behind it has to outlive the change list.
    state.missionName = GetMissionName(mission.MissionType());
    state.numAircraft = mission.NumAircraft();
    if (cruiseWaypoint) {
        state.cruiseAltitude = WaypointAltitude(mission.Waypoints[*cruiseWaypoint]);
    }
    return state;
}

bool MeetsAnEscort(const WaypointRecord& waypoint) {
    return waypoint.Action == waypoint_action::Rendevous;
}

// A flight that named no escorted flight when read gives false, whatever its field holds
// afterwards.
bool EscortRenumbered(const MissionRecord& before, const MissionRecord& after) {
    return before.HasEscortedFlightId() && before.EscortedFlightId != after.EscortedFlightId;
}

// Reduces each used waypoint to whether it is a rendevous and compares the two sequences, so a
// moved waypoint or a new altitude does not count. With a rendevous second of three, "no, yes, no"
// against "no, no, no" gives true; a different number of used waypoints does too.
bool EscortRepaired(const MissionRecord& before, const MissionRecord& after) {
    return !std::ranges::equal(before.UsedWaypoints(), after.UsedWaypoints(), {}, MeetsAnEscort,
                               MeetsAnEscort);
}

std::string_view DropText(std::optional<DropReason> reason) {
    if (!reason) {
        return "dropped";
    }
    switch (*reason) {
        case DropReason::FlightSize:
            return "dropped by the flight size check";
        case DropReason::SquadronBudget:
            return "dropped by the squadron budget";
        case DropReason::PlayerSquadronStaffing:
            return "dropped by the player's squadron staffing";
        case DropReason::EscortRepair:
            return "dropped by the escort repair";
    }
    // Reached only by a value that no case above names; it then reads like a drop without a
    // recorded reason.
    return "dropped";
}

// What changed on a kept flight, in the order of the columns.
std::string ChangeText(const FlightChange& change) {
    // Unchanged covers the four fields of FlightState and the two escort flags, and each has its
    // own add call below. A flight that gets past this line therefore has at least one phrase; a
    // new field in FlightState needs an add call too, or the text could come out empty.
    if (change.Unchanged()) {
        return "unchanged";
    }
    const FlightState& before = change.before;
    // Needs a kept flight, as after is empty for a dropped one; RowOf calls this function only
    // when after is set.
    const FlightState& after = *change.after;
    std::string text;
    // The separator goes in front of every phrase but the first: a new number and a new size give
    // "renumbered, resized".
    const auto add = [&text](bool changed, std::string_view what) {
        if (changed) {
            text.append(text.empty() ? "" : ", ").append(what);
        }
    };
    add(before.flightId != after.flightId, "renumbered");
    add(before.missionName != after.missionName, "retyped");
    add(before.numAircraft != after.numAircraft, "resized");
    add(before.cruiseAltitude != after.cruiseAltitude, "new altitude");
    add(change.escortRenumbered, "escort renumbered");
    add(change.escortRepaired, "escort repaired");
    return text;
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Shared by the altitude column and the note under the table, so that the note quotes the sign the
// reader sees.
constexpr const char* kNoAltitude = "-";

std::string Altitude(const std::optional<std::int32_t>& altitude) {
    return altitude ? Number(*altitude) : kNoAltitude;
}

// The value alone when it stayed, "before -> after" when it changed; a dropped flight shows
// its value as read.
template <typename Show>
std::string Cell(const FlightChange& change, Show show) {
    // The shown texts are compared, not the values behind them: 4 planes cut to 3 give "4 -> 3",
    // while 4 and 4 give "4".
    std::string text = show(change.before);
    if (change.after) {
        const std::string after = show(*change.after);
        if (after != text) {
            text.append(" -> ").append(after);
        }
    }
    return text;
}

// HeaderRow and RowOf must both fill this many cells in the same order. A cell too many does not
// compile, but a missing one is silently left empty.
constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

Row HeaderRow() {
    return {"Flight", "New", "Squadron", "Mission", "Planes", "Altitude", "Change"};
}

Row RowOf(const FlightChange& change) {
    return {Number(change.before.flightId),
            change.after ? Number(change.after->flightId) : "-",
            change.squadronName,
            Cell(change, [](const FlightState& s) { return std::string(s.missionName); }),
            Cell(change, [](const FlightState& s) { return Number(s.numAircraft); }),
            Cell(change, [](const FlightState& s) { return Altitude(s.cruiseAltitude); }),
            change.after ? ChangeText(change) : std::string(DropText(change.droppedBy))};
}

}  // namespace

std::vector<FlightChange> ListFlightChanges(const Campaign& asRead, const Campaign& massaged,
                                            const MissionDropReasons& dropReasons,
                                            const ReferenceData& reference) {
    // The loop below uses the slots of asRead to index both campaigns, so the sizes must agree
    // before it starts. Only the number of records is checked, not that they are the same flights.
    if (asRead.Missions.size() != massaged.Missions.size()) {
        throw std::invalid_argument("the massaged campaign holds other flights than the one read");
    }
    std::vector<FlightChange> changes;
    changes.reserve(asRead.Missions.size());
    for (std::size_t slot = 0; slot < asRead.Missions.size(); ++slot) {
        const MissionRecord& before = asRead.Missions[slot];
        const MissionRecord& after = massaged.Missions[slot];
        const std::optional<std::size_t> cruiseWaypoint = CruiseWaypoint(before);
        FlightChange change;
        change.squadronName = reference.roster.GetSquadName(before.SquadronId());
        change.before = StateOf(before, cruiseWaypoint);
        if (massaged.IsDropped(slot)) {
            // The key is the slot, which the massage leaves alone, and not the flight number,
            // which it may change. A drop without an entry leaves droppedBy empty and reads just
            // "dropped".
            const auto reason = dropReasons.find(static_cast<std::int16_t>(slot));
            if (reason != dropReasons.end()) {
                change.droppedBy = reason->second;
            }
        } else {
            change.after = StateOf(after, cruiseWaypoint);
            change.escortRenumbered = EscortRenumbered(before, after);
            change.escortRepaired = EscortRepaired(before, after);
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

std::string ChangeListText(const std::vector<FlightChange>& changes) {
    // The header is a row like the others, so no column gets narrower than its title. With no
    // changes the text is the header line alone.
    std::vector<Row> rows{HeaderRow()};
    for (const FlightChange& change : changes) {
        rows.push_back(RowOf(change));
    }
    // Widths need every row before the first line can be written, hence the two passes. They count
    // bytes, so columns line up as long as each character takes one byte.
    std::array<std::size_t, kColumns> widths{};
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }

    constexpr std::size_t kGap = 2;
    std::string text;
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            text.append(row[c]);
            if (c + 1 < kColumns) {
                // Cannot go below zero, as widths[c] is the largest size in the column. In a
                // column 8 wide, a cell of 5 characters gets 8 + 2 - 5 = 5 blanks. The last column
                // is not padded, which keeps blanks off the line ends.
                text.append(widths[c] + kGap - row[c].size(), ' ');
            }
        }
        text.append(kPlatformLineEnd);
    }
    // Looking at before is enough: both states of a flight use the same waypoint index, so they
    // have an altitude or lack it together. Dropped flights count here too, since their rows show
    // the altitude as read.
    const bool altitudeMissing = std::ranges::any_of(
        changes, [](const FlightChange& change) { return !change.before.cruiseAltitude; });
    if (altitudeMissing) {
        text.append(std::string("Altitude \"") + kNoAltitude +
                    "\": no waypoint of the flight takes the cruise altitude")
            .append(kPlatformLineEnd);
    }
    return text;
}

}  // namespace tarvik
