// CheckFlightSize: a flight's new size drawn and scaled, then perhaps a random drop.
#include "massage/balancing/flight_size_check.h"

#include <string>

#include "massage/balancing/flight_size_draw.h"
#include "massage/balancing/mission_drop.h"
#include "massage/balancing/mission_lookup.h"
#include "massage/balancing/plane_count_error.h"

namespace tarvik {
namespace {

// Aircraft classes 0 to 2 are scaled by the nation's factor and may be dropped at random.
bool IsScaledClass(std::int16_t aircraftClass) {
    return aircraftClass >= 0 && aircraftClass <= 2;
}

// The player's own flight goes to slot 0 whenever it turns up, the others are appended. Calls with
// 3, 5 and 8, where 5 is the player's flight, leave {5, 3, 8}.
void EnterPlayerSquadFlight(const Campaign& campaign, std::int16_t m, BalancingState& state) {
    if (IsPlayerFlight(campaign, campaign.Missions[static_cast<std::size_t>(m)])) {
        state.PlayerSquadFlights[0] = m;
    } else {
        state.PlayerSquadFlights.push_back(m);
    }
}

// Slots within the new size that are empty take the first plane's aircraft; slots beyond it
// are emptied. Occupied slots within it keep their aircraft, and no pilot changes.
void FitPlaneSlots(MissionRecord& mission, std::int16_t n) {
    // For n = 3, slots holding A, empty, B, C become A, A, B, empty. The caller guarantees n of at
    // least 1, so slot 1, the source of the copies, is never emptied.
    const std::int32_t firstAircraft = mission.PlaneTypes[0];
    for (int s = 1; s <= kStoredPlaneSlots; ++s) {
        std::int32_t& slot = mission.PlaneTypes[static_cast<std::size_t>(s - 1)];
        if (s > n) {
            slot = kEmptySlot;
        } else if (slot == kEmptySlot) {
            slot = firstAircraft;
        }
    }
}

}  // namespace

void CheckFlightSize(Campaign& campaign, std::int16_t m, const ReferenceData& reference,
                     RandomSequence& random, BalancingState& state, MessageSink& messages) {
    MissionRecord& mission = campaign.Missions[static_cast<std::size_t>(m)];
    if (mission.SquadronId() == PlayerSquadron(campaign)) {
        EnterPlayerSquadFlight(campaign, m, state);
        return;
    }

    const SetupTables& setup = reference.setup;
    const std::int16_t aircraftClass = setup.Aircraft(mission.PlaneTypes[0]).AircraftClass;
    const std::int16_t nation = reference.roster.NationOrZero(mission.SquadronId());
    const PeriodRow& period = setup.Period(campaign.values.CampaignPeriod);

    std::int16_t n = DrawFlightSize(setup.MissionType(mission.MissionType()), random);
    if (IsScaledClass(aircraftClass)) {
        n = ScaleFlightSize(n, period, nation);
    }
    n = CapForNationZero(n, nation);
    if (n < 1 || n > kMaxPlanes) {
        throw PlaneCountError("Invalid number of planes for flight" +
                              std::to_string(mission.FlightId()));
    }
    FitPlaneSlots(mission, n);
    mission.SetNumAircraft(n);

    const double r2 = random.Draw();
    if (IsScaledClass(aircraftClass) && r2 < period.DropOdds) {
        DropMission(campaign, m, DropReason::FlightSize, state, messages);
    }
}

}  // namespace tarvik
