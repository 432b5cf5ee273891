// The largest campaign the model holds, built in memory for the benchmarks.
#include "largest_campaign.h"

#include "reference/campaign_codes.h"

namespace tarvik::bench {

// Fills all 201 flights by formulas on the slot number, so every call gives the same campaign. Odd
// slots become escorts of slot - 1; flight 200, the last, has no escort. Slots from 12 on get
// squadrons 1 to 60, so none of them joins squadron 0, and only slots below 12 get pilots: flight
// 3 has 30 to 33, while the first pilot of flight 0 is 191 instead of 0. Each flight uses four
// plane slots and marks the other nine empty. The altitude word's low half is 100, an altitude of
// 3200, below a non-zero high half that WaypointAltitude masks off.
Campaign LargestCampaign() {
    Campaign campaign;
    campaign.PlayerFlightId = 0;
    campaign.KeptMissionCount = kMaxMissions;
    campaign.Missions.resize(kMaxMissions);
    campaign.MissionDropped.assign(kMaxMissions, 0);
    campaign.values.CampaignPeriod = 3;
    campaign.values.FrontDirection = 1;
    for (int slot = 0; slot < kMaxMissions; ++slot) {
        MissionRecord& mission = campaign.Missions[static_cast<std::size_t>(slot)];
        const bool escort = slot % 2 == 1;
        mission.SetFlightId(slot);
        mission.SetSquadronId(slot < 12 ? 0 : 1 + slot % 60);
        mission.SetMissionType(escort ? mission_type::Escort : slot % 4);
        mission.SetNumAircraft(4);
        mission.SetWaypointCount(kMaxWaypoints);
        if (escort) {
            mission.SetEscortFlag(1);
            mission.EscortedFlightId = slot - 1;
        }
        for (int w = 0; w < kMaxWaypoints; ++w) {
            WaypointRecord& waypoint = mission.Waypoints[static_cast<std::size_t>(w)];
            waypoint.Longitude = 1000000 + 1000 * w;
            waypoint.Latitude = 2000000 + 500 * slot;
            waypoint.AltitudeWord = 0x00120064;
            waypoint.Action =
                static_cast<std::uint8_t>(w == 0                   ? waypoint_action::Takeoff
                                          : w == kMaxWaypoints - 1 ? waypoint_action::Land
                                          : w == 2 && !escort      ? waypoint_action::Rendevous
                                                                   : w % 15);
        }
        for (int p = 0; p < kPlaneSlots; ++p) {
            const bool used = p < 4;
            mission.PlaneTypes[static_cast<std::size_t>(p)] = used ? slot % 43 : kEmptySlot;
            mission.PilotIds[static_cast<std::size_t>(p)] =
                used && slot < 12 ? (slot == 0 && p == 0 ? 191 : 10 * slot + p) : kEmptySlot;
            mission.SlotExtras[static_cast<std::size_t>(p)] = used ? p : kEmptySlot;
        }
    }
    return campaign;
}

}  // namespace tarvik::bench
