#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "campaign/campaign_records.h"
#include "reference/reference_data.h"

namespace tarvik::testing {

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

// A campaign as a fresh file gives it: FlightIds numbered by position, nothing dropped.
inline Campaign CampaignOf(std::vector<MissionRecord> missions, std::int32_t playerFlightId) {
    Campaign campaign;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        missions[i].SetFlightId(static_cast<std::int32_t>(i));
    }
    campaign.Missions = std::move(missions);
    campaign.MissionDropped.assign(campaign.Missions.size(), 0);
    campaign.PlayerFlightId = playerFlightId;
    campaign.KeptMissionCount = campaign.MissionCount();
    return campaign;
}

inline void Drop(Campaign& campaign, std::initializer_list<std::size_t> slots) {
    for (const std::size_t slot : slots) {
        campaign.MissionDropped[slot] = kDropped;
    }
}

// Squadrons 11 to 14 of nations 1 to 4; squadron 10 is of nation 0. Every other squadron is
// missing from the roster.
inline SquadronRoster TestRoster() {
    return SquadronRoster({{10, 0, 0, "Zero"},
                           {11, 0, 1, "One"},
                           {12, 0, 2, "Two"},
                           {13, 0, 3, "Three"},
                           {14, 0, 4, "Four"}});
}

// Period 0 scales every nation by 1 and drops at 0.5; aircraft 0 is of class 0, aircraft 3 of
// class 3. Mission type rows are set by each test.
inline ReferenceData TestReference() {
    ReferenceData reference;
    reference.Roster = TestRoster();
    reference.Setup.PeriodTable[0].FlightSizeFactor = {1.0, 1.0, 1.0, 1.0, 0.0};
    reference.Setup.PeriodTable[0].DropOdds = 0.5;
    reference.Setup.AircraftTable[0].AircraftClass = 0;
    reference.Setup.AircraftTable[3].AircraftClass = 3;
    return reference;
}

inline void SetPlaneRange(ReferenceData& reference, std::int32_t missionType,
                          std::int16_t minPlanes, std::int16_t maxPlanes) {
    auto& row = reference.Setup.MissionTypeTable[static_cast<std::size_t>(missionType)];
    row.MinPlanes = minPlanes;
    row.MaxPlanes = maxPlanes;
}

// The first `count` plane types of a flight.
inline std::vector<std::int32_t> PlaneTypes(const MissionRecord& mission, int count = 12) {
    return {mission.PlaneTypes.begin(), mission.PlaneTypes.begin() + count};
}
inline std::vector<std::int32_t> PilotIds(const MissionRecord& mission, int count = 12) {
    return {mission.PilotIds.begin(), mission.PilotIds.begin() + count};
}

// Names each case of a table by its `name` member.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

}  // namespace tarvik::testing
