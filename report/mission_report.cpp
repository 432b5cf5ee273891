// The mission report: the plain-text listing of a campaign, to an output or to a file.
#include "report/mission_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "files/safe_file_writer.h"
#include "reference/campaign_codes.h"
#include "report/report_text.h"

namespace tarvik {
namespace {

// Lists the kept flights of a campaign as text in a fixed order: the player's flight and the
// flight count, each flight in full, the escort flights, the rendevous waypoints and the planes
// per squadron. The sections after the head each walk the missions anew through ForEachKeptMission
// and append to one shared ReportText. Squadron names are gathered once at the start and serve
// both the flight listing and the squadron totals. ReportText holds back its last piece until
// Finish, and the file version commits only after that.
constexpr std::string_view kUnknown = "Unknown";

// Takes a fixed number of slots, whatever the flight's number of planes; the caller skips the
// empty ones.
std::span<const std::int32_t> ReportedPilotIds(const MissionRecord& mission) {
    return std::span(mission.PilotIds).first(kStoredPlaneSlots);
}

std::string_view AircraftName(const SetupTables& setup, std::int32_t planeType) {
    // The table is indexed only after this check, so a code below 0 or past its end shows as
    // "Unknown". The size is cast to a signed type to keep the comparison signed.
    if (planeType < 0 || planeType >= static_cast<std::int32_t>(setup.AircraftTable.size())) {
        return kUnknown;
    }
    return setup.Aircraft(planeType).AircraftName;
}

// The roster's name and nation of every squadron id the model holds, looked up once per
// report instead of once per line; the last matching slot wins, as in every roster lookup.
class SquadronNames {
  public:
    // Entries keep views of the names, not copies, and the roster itself is held by reference, so
    // it must outlive this object. Slots are taken in order and overwrite earlier ones with the
    // same id; ids outside the array are skipped.
    explicit SquadronNames(const SquadronRoster& roster) : roster_(roster) {
        for (const SquadronSlot& slot : roster.Slots()) {
            if (slot.SquadronId >= 0 && slot.SquadronId <= kMaxSquadronId) {
                entries_[static_cast<std::size_t>(slot.SquadronId)] = {slot.SquadronName,
                                                                       slot.Nation};
            }
        }
    }

    void AddName(ReportText& report, std::int32_t squadronId) const {
        if (squadronId >= 0 && squadronId <= kMaxSquadronId) {
            report.Text(entries_[static_cast<std::size_t>(squadronId)].name);
        } else {
            // The array has no place for such an id, so the roster is asked directly.
            report.Text(roster_.GetSquadName(squadronId));
        }
    }

    // A squadron the roster does not list has no nation to show.
    void AddNation(ReportText& report, std::int32_t squadronId) const {
        // Indexes without a range check: the id must lie between 0 and kMaxSquadronId, as it does
        // in the loop of AddSquadronLines.
        const Entry& entry = entries_[static_cast<std::size_t>(squadronId)];
        if (entry.nation) {
            report.Joined(*entry.nation);
        } else {
            report.Text(kUnknown);
        }
    }

  private:
    // The defaults are what an id shows that no roster slot has. The nation is optional so that a
    // stored 0 still counts as a nation.
    struct Entry {
        std::string_view name = kUnknown;
        std::optional<std::int16_t> nation;
    };

    const SquadronRoster& roster_;
    // One more than the highest id, because ids start at 0 and kMaxSquadronId itself needs a
    // place.
    std::array<Entry, kMaxSquadronId + 1> entries_{};
};

// Visits in slot order. It goes by index because IsDropped is asked about a slot, not a record.
template <typename Visit>
void ForEachKeptMission(const Campaign& campaign, Visit visit) {
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        if (!campaign.IsDropped(slot)) {
            visit(campaign.Missions[slot]);
        }
    }
}

// Printed brings its own blanks around a number: waypoint 1 at altitude 5000 gives "Altitude at
// Waypoint  1 :  5000 ", with a blank at the end of the line.
void AddWaypointLines(ReportText& report, int w, const WaypointRecord& waypoint) {
    const std::int32_t altitude = WaypointAltitude(waypoint);
    report.Text("    Altitude at Waypoint ").Printed(w).Text(": ").Printed(altitude).EndLine();
    report.Text("    Lon at Waypoint ").Printed(w).Text(": ").Printed(waypoint.Longitude).EndLine();
    report.Text("    Lat at Waypoint ").Printed(w).Text(": ").Printed(waypoint.Latitude).EndLine();
    report.Text("    Action at Waypoint    ").Printed(w).Text(": ").Printed(waypoint.Action);
    // The name starts at the next multiple of 14 columns. With waypoint 1 and a one-digit action
    // code the line is 26 + 3 + 2 + 3 = 34 characters long, so 8 blanks bring the name to column
    // 42, counted from 0.
    report.NextZone().Text(GetWPAction(waypoint.Action)).EndLine();
    report.Text("    Formation at Waypoint ").Printed(w).Text(": ").Printed(waypoint.Formation);
    report.NextZone().Text(GetWPFormation(waypoint.Formation)).EndLine();
}

void AddMission(ReportText& report, const MissionRecord& mission, const ReferenceData& reference,
                const SquadronNames& squadrons) {
    report.Text("Mission:       ").Printed(mission.FlightId()).EndLine();
    report.Text("Squadron:      ");
    squadrons.AddName(report, mission.SquadronId());
    report.EndLine();
    report.Text("Mission:       ").Text(GetMissionName(mission.MissionType())).EndLine();
    if (mission.EscortFlag() > 0) {
        // The label ends without a blank because Printed puts one before a number that is not
        // negative.
        report.Text("Escorting Flight Number").Printed(mission.EscortedFlightId).EndLine();
    }
    report.Text("Num Planes:    ").Printed(mission.NumAircraft()).EndLine();
    report.BlankLine();
    for (const std::int32_t planeType : mission.UsedPlaneTypes()) {
        // An empty slot gives no line, whereas a code outside the aircraft table still gives one,
        // reading "Unknown".
        if (planeType != kEmptySlot) {
            report.Text("    Plane: ").Text(AircraftName(reference.setup, planeType)).EndLine();
        }
    }
    report.BlankLine();
    for (const std::int32_t pilotId : ReportedPilotIds(mission)) {
        if (pilotId != kEmptySlot) {
            report.Text("    Pilot: ").Printed(pilotId).EndLine();
        }
    }
    int w = 0;
    for (const WaypointRecord& waypoint : mission.UsedWaypoints()) {
        // Raised before use, so the first waypoint is number 1.
        AddWaypointLines(report, ++w, waypoint);
    }
}

// Totals are 64-bit so that no sum of stored plane counts can wrap.
using SquadronPlaneTotals = std::array<std::int64_t, kMaxSquadronId + 1>;

SquadronPlaneTotals CountSquadronPlanes(const Campaign& campaign) {
    SquadronPlaneTotals totals{};
    ForEachKeptMission(campaign, [&totals](const MissionRecord& mission) {
        const std::int32_t squadron = mission.SquadronId();
        // Flights with an id outside the array are left out of the totals, though AddMission still
        // lists them.
        if (squadron >= 0 && squadron <= kMaxSquadronId) {
            totals[static_cast<std::size_t>(squadron)] += mission.NumAircraft();
        }
    });
    return totals;
}

void AddSquadronLines(ReportText& report, const Campaign& campaign,
                      const SquadronNames& squadrons) {
    const SquadronPlaneTotals totals = CountSquadronPlanes(campaign);
    for (std::int32_t squadron = 0; squadron <= kMaxSquadronId; ++squadron) {
        const std::int64_t planes = totals[static_cast<std::size_t>(squadron)];
        // Leaves out squadrons without a kept flight, as their total stays 0. The others follow in
        // order of id, not in the order of the flights.
        if (planes == 0) {
            continue;
        }
        report.Text("Squadron: ");
        squadrons.AddName(report, squadron);
        report.Text("   ID    : ").Joined(squadron).Text("   Nation: ");
        squadrons.AddNation(report, squadron);
        report.Text("   Planes: ").Joined(planes).EndLine();
    }
}

}  // namespace

void WriteMissionReport(TextOutput& output, const Campaign& campaign,
                        const ReferenceData& reference) {
    ReportText report(output);
    const SquadronNames squadrons(reference.roster);
    report.Text("Player Flight ID :       ").Printed(campaign.PlayerFlightId).EndLine();
    // Printed as the campaign holds it; the flights listed below are not counted to check it.
    report.Text("Mission Count    :       ").Printed(campaign.KeptMissionCount).EndLine();
    report.BlankLine();
    ForEachKeptMission(campaign, [&](const MissionRecord& mission) {
        AddMission(report, mission, reference, squadrons);
    });
    report.BlankLine();
    report.BlankLine();

    ForEachKeptMission(campaign, [&report](const MissionRecord& mission) {
        // Goes by the mission type, while the "Escorting Flight Number" line in AddMission goes by
        // the escort flag, so the two need not name the same flights.
        if (mission.MissionType() == mission_type::Escort) {
            report.Text("Mission ").Joined(mission.FlightId()).Text(" Escort Mission for ");
            report.Joined(mission.EscortedFlightId).EndLine();
        }
    });
    report.BlankLine();

    // A flight met at several rendevous waypoints is listed once for each of them.
    ForEachKeptMission(campaign, [&report](const MissionRecord& mission) {
        for (const WaypointRecord& waypoint : mission.UsedWaypoints()) {
            if (waypoint.Action == waypoint_action::Rendevous) {
                report.Text("Escorted Mission ").Joined(mission.FlightId()).EndLine();
            }
        }
    });
    report.BlankLine();
    report.BlankLine();

    AddSquadronLines(report, campaign, squadrons);
    report.BlankLine();
    report.BlankLine();
    // Without this the text still in the buffer would be lost, since ReportText does not hand it
    // on when destroyed. A report shorter than one piece reaches the output only here.
    report.Finish();
}

void WriteMissionReport(const std::filesystem::path& reportFile, const Campaign& campaign,
                        const ReferenceData& reference) {
    SafeFileWriter writer(reportFile, SafeWriteOptions{.forceToDisk = false});
    SafeFileOutput output(writer);
    WriteMissionReport(output, campaign, reference);
    // Must follow the call above, whose Finish hands the writer the last piece. An exception on
    // the way skips this line.
    writer.Commit();
}

}  // namespace tarvik
