// Mission records and campaigns made in memory: flights, waypoints, escorts, pilots, drops.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "campaign/campaign_records.h"

namespace tarvik::test {

// A flight of `planes` planes of one aircraft type in slots 1 to planes, without pilots.
inline MissionRecord Flight(std::int32_t squadronId, std::int32_t missionType, int planes,
                            std::int32_t aircraft = 0) {
    MissionRecord mission;
    mission.SetSquadronId(squadronId);
    mission.SetMissionType(missionType);
    mission.SetNumAircraft(planes);
    for (int s = 0; s < kStoredPlaneSlots; ++s) {
        const auto slot = static_cast<std::size_t>(s);
        mission.PlaneTypes[slot] = s < planes ? aircraft : kEmptySlot;
        mission.PilotIds[slot] = kEmptySlot;
        mission.SlotExtras[slot] = kEmptySlot;
    }
    return mission;
}

// Gives the mission one waypoint per action, in order.
inline MissionRecord WithActions(MissionRecord mission,
                                 std::initializer_list<std::uint8_t> actions) {
    mission.SetWaypointCount(static_cast<std::int32_t>(actions.size()));
    std::size_t w = 0;
    for (const std::uint8_t action : actions) {
        mission.Waypoints[w++].Action = action;
    }
    return mission;
}

inline MissionRecord EscortOf(std::int32_t escortedFlightId, MissionRecord mission) {
    mission.SetMissionType(7);
    mission.SetEscortFlag(1);
    mission.EscortedFlightId = escortedFlightId;
    return mission;
}

// Gives plane slots 1, 2, ... these pilots, with the slot's aircraft and an extra value of 1.
inline MissionRecord WithPilots(MissionRecord mission, std::initializer_list<std::int32_t> pilots,
                                std::int32_t aircraft = 0) {
    std::size_t slot = 0;
    for (const std::int32_t pilot : pilots) {
        mission.PilotIds[slot] = pilot;
        mission.PlaneTypes[slot] = aircraft;
        mission.SlotExtras[slot] = 1;
        ++slot;
    }
    return mission;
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

// A flight of the given planes (NumAircraft = their count) with one MakeWaypoint per action.
inline MissionRecord MakeMission(std::int32_t squadronId, std::int32_t missionType,
                                 const std::vector<std::int32_t>& planeTypes,
                                 const std::vector<std::uint8_t>& actions) {
    MissionRecord mission = Flight(squadronId, missionType, static_cast<int>(planeTypes.size()));
    std::copy(planeTypes.begin(), planeTypes.end(), mission.PlaneTypes.begin());
    mission.SetWaypointCount(static_cast<std::int32_t>(actions.size()));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        mission.Waypoints[i] = MakeWaypoint(actions[i], static_cast<std::int32_t>(i + 1));
    }
    return mission;
}

// A campaign as a fresh file gives it: FlightIds numbered by position, nothing dropped.
inline Campaign CampaignOf(std::vector<MissionRecord> missions, std::int32_t playerFlightId,
                           const CampaignValues& values = {}) {
    Campaign campaign;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        missions[i].SetFlightId(static_cast<std::int32_t>(i));
    }
    campaign.Missions = std::move(missions);
    campaign.MissionDropped.assign(campaign.Missions.size(), 0);
    campaign.PlayerFlightId = playerFlightId;
    campaign.KeptMissionCount = campaign.MissionCount();
    campaign.values = values;
    return campaign;
}

inline void Drop(Campaign& campaign, std::initializer_list<std::size_t> slots) {
    for (const std::size_t slot : slots) {
        campaign.MissionDropped[slot] = kDropped;
    }
}

// The first `count` plane types or pilots of a flight.
inline std::vector<std::int32_t> PlaneTypes(const MissionRecord& mission, int count = 12) {
    return {mission.PlaneTypes.begin(), mission.PlaneTypes.begin() + count};
}
inline std::vector<std::int32_t> PilotIds(const MissionRecord& mission, int count = 12) {
    return {mission.PilotIds.begin(), mission.PilotIds.begin() + count};
}

}  // namespace tarvik::test
