#pragma once

#include <cstdint>
#include <vector>

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"

namespace tarvik::testing {

// The largest draw below 1, so a final draw of it lands on the top of a band.
inline constexpr float kTopDraw = 1.0f - 1.0f / 16777216.0f;

// Aircraft types of the test tables: type 20 + c has aircraft class c (0 to 9), band 0..5000.
inline constexpr std::int32_t AircraftOfClass(std::int16_t aircraftClass) {
    return 20 + aircraftClass;
}

// Squadrons of the test roster.
inline constexpr std::int32_t kSquadronOfNation2 = 10;
inline constexpr std::int32_t kSquadronOfNation4 = 12;
inline constexpr std::int32_t kSquadronOfNation7 = 13;  // a nation the tables have no column for
inline constexpr std::int32_t kSquadronNotInRoster = 99;

// Tables with a distinct RetypeOdds row per class, patrol odds for a few types and nations,
// and altitude bands for Bomb, Recon, Attack and Spotting; CAP keeps its altitudes (MaxAlt 0).
inline ReferenceData MakeReference() {
    ReferenceData reference;
    SetupTables& setup = reference.Setup;
    for (std::int16_t c = 0; c <= 9; ++c) {
        AircraftRow& row = setup.AircraftTable[static_cast<std::size_t>(AircraftOfClass(c))];
        row.AircraftClass = c;
        row.MinAlt = 0;
        row.MaxAlt = 5000;
    }
    setup.RetypeOdds[0] = {0.5, 0.25, 0.25};  // class 3
    setup.RetypeOdds[1] = {0.2, 0.2, 0.6};    // class 4
    setup.RetypeOdds[2] = {0.3, 0.3, 0.4};    // class 5
    setup.RetypeOdds[3] = {0.1, 0.1, 0.8};    // class 6
    setup.RetypeOdds[4] = {0.4, 0.4, 0.2};    // class 8

    setup.MissionTypeTable[0] = {"Bomb", 3000, 6000, 1, 4};
    setup.MissionTypeTable[1] = {"Recon", 2000, 3000, 1, 4};
    setup.MissionTypeTable[2] = {"Attack", 1000, 1500, 1, 4};
    setup.MissionTypeTable[3] = {"Spotting", 2000, 4000, 1, 4};
    setup.MissionTypeTable[4] = {"CAP", 0, 0, 1, 4};
    setup.MissionTypeTable[12] = {"Offensive Patrol", 4000, 5000, 1, 4};

    setup.PatrolOdds[1].Odds = {0.3, 0.0, 0.5, 0.0, 0.0};   // Recon
    setup.PatrolOdds[2].Odds = {0.0, 0.0, 0.2, 0.0, 0.0};   // Attack
    setup.PatrolOdds[3].Odds = {0.0, 0.0, 1.0, 0.0, 0.0};   // Spotting
    setup.PatrolOdds[12].Odds = {0.9, 0.0, 0.9, 0.0, 0.0};  // Offensive Patrol

    reference.Roster = SquadronRoster({{kSquadronOfNation2, 0, 2, "Jasta 2"},
                                       {11, 0, 0, "No. 11"},
                                       {kSquadronOfNation4, 0, 4, "Escadrille 12"},
                                       {kSquadronOfNation7, 0, 7, "Squadriglia 13"}});
    return reference;
}

// A waypoint flying at 3200 (bytes 100, 0, 18, 0) with distinct coordinates.
inline WaypointRecord MakeWaypoint(std::uint8_t action, std::int32_t number) {
    WaypointRecord waypoint;
    waypoint.Longitude = 1000000 + number;
    waypoint.Latitude = 2000000 + number;
    waypoint.AltitudeWord = 0x00120064;
    waypoint.Action = action;
    waypoint.ActionValue = 77;
    return waypoint;
}

// A mission with the given planes (NumAircraft = their count) and one waypoint per action.
inline MissionRecord MakeMission(std::int32_t squadronId, std::int32_t missionType,
                                 const std::vector<std::int32_t>& planeTypes,
                                 const std::vector<std::uint8_t>& actions) {
    MissionRecord mission;
    mission.SetSquadronId(squadronId);
    mission.SetMissionType(missionType);
    mission.SetNumAircraft(static_cast<std::int32_t>(planeTypes.size()));
    mission.PlaneTypes.fill(kEmptySlot);
    for (std::size_t i = 0; i < planeTypes.size(); ++i) {
        mission.PlaneTypes[i] = planeTypes[i];
    }
    mission.SetWaypointCount(static_cast<std::int32_t>(actions.size()));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        mission.Waypoints[i] = MakeWaypoint(actions[i], static_cast<std::int32_t>(i + 1));
    }
    return mission;
}

inline Campaign OneMissionCampaign(const MissionRecord& mission, CampaignValues values) {
    Campaign campaign;
    campaign.Missions = {mission};
    campaign.MissionDropped = {0};
    campaign.KeptMissionCount = 1;
    campaign.Values = values;
    return campaign;
}

}  // namespace tarvik::testing
