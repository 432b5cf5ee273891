#include "massage/per_mission_pass.h"

#include <algorithm>

#include "massage/common/rounding.h"
#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

constexpr double kLowestLoiterValue = 8.0;
constexpr double kLoiterValueSpread = 10.0;

// The first two waypoints and the last keep their position and altitude.
bool IsMiddleWaypoint(std::int32_t j, std::int32_t waypointCount) {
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
    std::int32_t missionType = mission.MissionType();
    // Counts beyond the record's slots are held to them, so no slot outside is reached.
    const std::int32_t planeCount = std::clamp(mission.NumAircraft(), 0, kPlaneSlots);
    const std::int32_t waypointCount = std::clamp(mission.WaypointCount(), 0, kMaxWaypoints);
    // A flight with no planes counts as aircraft type 0.
    const std::int32_t firstAircraft = planeCount > 0 ? mission.PlaneTypes[0] : 0;

    bool shiftWaypoints = false;
    RetypeMission(campaign, slot, firstAircraft, squadronId, shiftWaypoints, missionType, reference,
                  random);
    const std::int16_t altitude = GetBaseAlt(missionType, firstAircraft, reference.Setup, random);
    const std::uint8_t targetAction = GetActionByMission(missionType);

    for (std::int32_t j = 1; j <= waypointCount; ++j) {
        WaypointRecord& waypoint = mission.Waypoints[static_cast<std::size_t>(j - 1)];
        if (altitude > 0 && TakesCruiseAltitude(j, waypointCount, waypoint.Action)) {
            SetWPAlt(waypoint.AltitudeWord, altitude);
        }
        if (shiftWaypoints && IsMiddleWaypoint(j, waypointCount)) {
            ShiftPatrolWP(waypoint.Longitude, waypoint.Latitude, campaign.Values.FrontDirection,
                          random);
        }
        if (targetAction != kNoNewAction) {
            std::uint8_t newAction = targetAction;
            AlterWPAction(waypoint.Action, newAction);
            if (newAction == waypoint_action::Loiter) {
                const double r = random.Draw();
                waypoint.ActionValue = RoundToInt16(kLowestLoiterValue + kLoiterValueSpread * r);
            }
        }
    }
}

}  // namespace tarvik
