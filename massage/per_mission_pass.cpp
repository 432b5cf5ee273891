// The per-mission pass: a slot's retyping, cruise altitude, patrol shift and target actions.
#include "massage/per_mission_pass.h"

#include <span>

#include "massage/common/rounding.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

constexpr double kLowestLoiterValue = 8.0;
constexpr double kLoiterValueSpread = 10.0;

// The first two waypoints and the last keep their position and altitude.
bool IsMiddleWaypoint(std::int32_t j, std::int32_t waypointCount) {
    // With 6 waypoints this holds for 3, 4 and 5; with 3 or fewer it holds for none.
    return j > 2 && j < waypointCount;
}

// Escort and rendevous waypoints fly with the flight they meet, so they keep their altitude.
bool KeepsItsAltitude(std::uint8_t action) {
    return action == waypoint_action::Escort || action == waypoint_action::Rendevous;
}

}  // namespace

bool TakesCruiseAltitude(std::int32_t j, std::int32_t waypointCount, std::uint8_t action) {
    return IsMiddleWaypoint(j, waypointCount) && !KeepsItsAltitude(action);
}

void MassageMission(Campaign& campaign, std::int16_t slot, const ReferenceData& reference,
                    RandomSequence& random) {
    MissionRecord& mission = campaign.Missions.at(static_cast<std::size_t>(slot));
    const std::int32_t squadronId = mission.SquadronId();
    const std::span<const std::int32_t> planeTypes = mission.UsedPlaneTypes();
    // A flight with no planes counts as aircraft type 0.
    const std::int32_t firstAircraft = planeTypes.empty() ? 0 : planeTypes.front();

    const auto [missionType, shiftWaypoints] = RetypeMission(
        campaign, slot, firstAircraft, squadronId, mission.MissionType(), reference, random);
    const std::int16_t altitude = GetBaseAlt(missionType, firstAircraft, reference.setup, random);
    const std::uint8_t targetAction = GetActionByMission(missionType);

    const std::span<WaypointRecord> waypoints = mission.UsedWaypoints();
    const auto waypointCount = static_cast<std::int32_t>(waypoints.size());
    for (std::int32_t j = 1; j <= waypointCount; ++j) {
        WaypointRecord& waypoint = waypoints[static_cast<std::size_t>(j - 1)];
        if (altitude > 0 && TakesCruiseAltitude(j, waypointCount, waypoint.Action)) {
            SetWPAlt(waypoint.AltitudeWord, altitude);
        }
        if (shiftWaypoints && IsMiddleWaypoint(j, waypointCount)) {
            ShiftPatrolWP(waypoint.Longitude, waypoint.Latitude, campaign.values.FrontDirection,
                          random);
        }
        if (targetAction != kNoNewAction) {
            waypoint.Action = AlterWPAction(waypoint.Action, targetAction);
            if (waypoint.Action == waypoint_action::Loiter) {
                const double r = random.Draw();
                waypoint.ActionValue = RoundToInt16(kLowestLoiterValue + kLoiterValueSpread * r);
            }
        }
    }
}

}  // namespace tarvik
