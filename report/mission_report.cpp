#include "report/mission_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>

#include "campaign/safe_file_writer.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

constexpr std::size_t kPrintZoneWidth = 14;
constexpr std::string_view kUnknown = "Unknown";

// The report's text, built line by line with the two ways of writing a number.
class ReportText {
  public:
    explicit ReportText(std::size_t expectedSize) { text_.reserve(expectedSize); }

    ReportText& Text(std::string_view text) {
        text_.append(text);
        return *this;
    }

    // Sign place, digits, one trailing blank: " 5 ", "-3 ".
    ReportText& Printed(std::int64_t value) {
        if (value >= 0) {
            text_.push_back(' ');
        }
        Joined(value);
        text_.push_back(' ');
        return *this;
    }

    // Plain digits with "-" for a negative value.
    ReportText& Joined(std::int64_t value) {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        text_.append(digits.data(), end);
        return *this;
    }

    // Blanks up to the start of the next 14-column print zone.
    ReportText& NextZone() {
        const std::size_t column = text_.size() - lineStart_;
        text_.append(kPrintZoneWidth - column % kPrintZoneWidth, ' ');
        return *this;
    }

    void EndLine() {
        text_.append("\r\n");
        lineStart_ = text_.size();
    }

    // A blank line holds a single blank.
    void BlankLine() { Text(" ").EndLine(); }

    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
    std::size_t lineStart_ = 0;
};

std::span<const std::int32_t> ReportedPilotIds(const MissionRecord& mission) {
    return std::span(mission.PilotIds).first(kStoredPlaneSlots);
}

std::string_view AircraftName(const SetupTables& setup, std::int32_t planeType) {
    if (planeType < 0 || planeType >= static_cast<std::int32_t>(setup.AircraftTable.size())) {
        return kUnknown;
    }
    return setup.Aircraft(planeType).AircraftName;
}

bool RosterLists(const SquadronRoster& roster, std::int32_t squadID) {
    return std::ranges::any_of(
        roster.Slots(), [squadID](const SquadronSlot& slot) { return slot.SquadronId == squadID; });
}

template <typename Visit>
void ForEachKeptMission(const Campaign& campaign, Visit visit) {
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        if (!campaign.IsDropped(slot)) {
            visit(campaign.Missions[slot]);
        }
    }
}

void AddWaypointLines(ReportText& report, std::int64_t w, const WaypointRecord& waypoint) {
    const std::int32_t altitude = WaypointAltitude(waypoint);
    report.Text("    Altitude at Waypoint ").Printed(w).Text(": ").Printed(altitude).EndLine();
    report.Text("    Lon at Waypoint ").Printed(w).Text(": ").Printed(waypoint.Longitude).EndLine();
    report.Text("    Lat at Waypoint ").Printed(w).Text(": ").Printed(waypoint.Latitude).EndLine();
    report.Text("    Action at Waypoint    ").Printed(w).Text(": ").Printed(waypoint.Action);
    report.NextZone().Text(GetWPAction(waypoint.Action)).EndLine();
    report.Text("    Formation at Waypoint ").Printed(w).Text(": ").Printed(waypoint.Formation);
    report.NextZone().Text(GetWPFormation(waypoint.Formation)).EndLine();
}

void AddMission(ReportText& report, const MissionRecord& mission, const ReferenceData& reference) {
    report.Text("Mission:       ").Printed(mission.FlightId()).EndLine();
    report.Text("Squadron:      ")
        .Text(reference.Roster.GetSquadName(mission.SquadronId()))
        .EndLine();
    report.Text("Mission:       ").Text(GetMissionName(mission.MissionType())).EndLine();
    if (mission.EscortFlag() > 0) {
        report.Text("Escorting Flight Number").Printed(mission.EscortedFlightId).EndLine();
    }
    report.Text("Num Planes:    ").Printed(mission.NumAircraft()).EndLine();
    report.BlankLine();
    for (const std::int32_t planeType : mission.UsedPlaneTypes()) {
        if (planeType != kEmptySlot) {
            report.Text("    Plane: ").Text(AircraftName(reference.Setup, planeType)).EndLine();
        }
    }
    report.BlankLine();
    for (const std::int32_t pilotId : ReportedPilotIds(mission)) {
        if (pilotId != kEmptySlot) {
            report.Text("    Pilot: ").Printed(pilotId).EndLine();
        }
    }
    std::int64_t w = 0;
    for (const WaypointRecord& waypoint : mission.UsedWaypoints()) {
        AddWaypointLines(report, ++w, waypoint);
    }
}

// Totals are 64-bit so that no sum of stored plane counts can wrap.
using SquadronPlaneTotals = std::array<std::int64_t, kMaxSquadronId + 1>;

SquadronPlaneTotals CountSquadronPlanes(const Campaign& campaign) {
    SquadronPlaneTotals totals{};
    ForEachKeptMission(campaign, [&totals](const MissionRecord& mission) {
        const std::int32_t squadron = mission.SquadronId();
        if (squadron >= 0 && squadron <= kMaxSquadronId) {
            totals[static_cast<std::size_t>(squadron)] += mission.NumAircraft();
        }
    });
    return totals;
}

void AddSquadronLines(ReportText& report, const Campaign& campaign, const SquadronRoster& roster) {
    const SquadronPlaneTotals totals = CountSquadronPlanes(campaign);
    for (std::int32_t squadron = 0; squadron <= kMaxSquadronId; ++squadron) {
        const std::int64_t planes = totals[static_cast<std::size_t>(squadron)];
        if (planes == 0) {
            continue;
        }
        report.Text("Squadron: ").Text(roster.GetSquadName(squadron));
        report.Text("   ID    : ").Joined(squadron).Text("   Nation: ");
        // A squadron the roster does not list has no nation to show.
        if (RosterLists(roster, squadron)) {
            report.Joined(roster.NationOrZero(squadron));
        } else {
            report.Text(kUnknown);
        }
        report.Text("   Planes: ").Joined(planes).EndLine();
    }
}

// Room for the whole text up front, so that the largest report is built without regrowing.
std::size_t ExpectedReportSize(const Campaign& campaign) {
    constexpr std::size_t kMissionLines = 1024;
    constexpr std::size_t kWaypointLines = 256;
    std::size_t size = kMissionLines;
    ForEachKeptMission(campaign, [&size](const MissionRecord& mission) {
        size += kMissionLines + kWaypointLines * mission.UsedWaypoints().size();
    });
    return size;
}

}  // namespace

std::string MissionReport(const Campaign& campaign, const ReferenceData& reference) {
    ReportText report(ExpectedReportSize(campaign));
    report.Text("Player Flight ID :       ").Printed(campaign.PlayerFlightId).EndLine();
    report.Text("Mission Count    :       ").Printed(campaign.KeptMissionCount).EndLine();
    report.BlankLine();
    ForEachKeptMission(
        campaign, [&](const MissionRecord& mission) { AddMission(report, mission, reference); });
    report.BlankLine();
    report.BlankLine();

    ForEachKeptMission(campaign, [&report](const MissionRecord& mission) {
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

    AddSquadronLines(report, campaign, reference.Roster);
    report.BlankLine();
    report.BlankLine();
    return report.Take();
}

void WriteMissionReport(const std::filesystem::path& reportFile, const Campaign& campaign,
                        const ReferenceData& reference) {
    SafeFileWriter out(reportFile, SafeWriteOptions{.forceToDisk = false});
    out.Write(MissionReport(campaign, reference));
    out.Commit();
}

}  // namespace tarvik
