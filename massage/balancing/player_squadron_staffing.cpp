// StaffPlayerSquadron: the player's squadron re-staffed from its pool of pilots.
#include "massage/balancing/player_squadron_staffing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "massage/balancing/flight_size_draw.h"
#include "massage/balancing/mission_drop.h"
#include "massage/balancing/mission_lookup.h"

namespace tarvik {
namespace {

// The pilot who always stays in the flight he belongs to.
constexpr std::int32_t kKeptPilot = 191;

struct PooledPilot {
    std::int32_t pilotId = 0;
    std::int32_t planeType = 0;
};

// The squadron's pilots as they stand before any flight changes. Refills are taken from the
// end of the pool, top being the next one; available counts those not yet accounted for.
struct PilotPool {
    std::vector<PooledPilot> pilots;
    int available = 0;
    int top = -1;
};

std::vector<std::int16_t> SquadFlights(const BalancingState& state) {
    std::vector<std::int16_t> flights;
    for (const std::int16_t m : state.PlayerSquadFlights) {
        if (m != kNoMission) {
            flights.push_back(m);
        }
    }
    return flights;
}

PilotPool BuildPool(const Campaign& campaign, const std::vector<std::int16_t>& flights) {
    PilotPool pool;
    for (const std::int16_t m : flights) {
        const MissionRecord& mission = campaign.Missions[static_cast<std::size_t>(m)];
        for (std::size_t k = 0; k < kStoredPlaneSlots; ++k) {
            if (mission.PilotIds[k] >= 0) {
                pool.pilots.push_back({mission.PilotIds[k], mission.PlaneTypes[k]});
            }
        }
    }
    pool.available = static_cast<int>(pool.pilots.size());
    pool.top = pool.available - 1;
    return pool;
}

void EmptySlot(MissionRecord& mission, std::size_t slot) {
    mission.PilotIds[slot] = kEmptySlot;
    mission.PlaneTypes[slot] = kEmptySlot;
    mission.SlotExtras[slot] = kEmptySlot;
}

// Fills the empty slots within the new size n from the pool and empties the slots beyond it;
// pilot 191 beyond it takes slot n with his aircraft.
void RefillFlight(MissionRecord& mission, std::int16_t n, PilotPool& pool) {
    pool.available -= n;
    for (int k = 1; k <= kStoredPlaneSlots; ++k) {
        const auto slot = static_cast<std::size_t>(k - 1);
        if (k <= n) {
            if (mission.PlaneTypes[slot] == kEmptySlot) {
                // pool.top never falls below pool.available - 1, and a flight refills at most
                // pool.available slots.
                const PooledPilot& pilot = pool.pilots[static_cast<std::size_t>(pool.top--)];
                mission.PilotIds[slot] = pilot.pilotId;
                mission.PlaneTypes[slot] = pilot.planeType;
            }
            continue;
        }
        if (mission.PilotIds[slot] == kKeptPilot && n >= 1) {
            const auto lastSlot = static_cast<std::size_t>(n - 1);
            mission.PilotIds[lastSlot] = kKeptPilot;
            mission.PlaneTypes[lastSlot] = mission.PlaneTypes[slot];
            --pool.available;
        }
        EmptySlot(mission, slot);
    }
}

}  // namespace

void StaffPlayerSquadron(Campaign& campaign, const ReferenceData& reference, RandomSequence& random,
                         BalancingState& state, MessageSink& messages) {
    const std::vector<std::int16_t> flights = SquadFlights(state);
    PilotPool pool = BuildPool(campaign, flights);
    const PeriodRow& period = reference.setup.Period(campaign.values.CampaignPeriod);

    for (const std::int16_t m : flights) {
        const auto index = static_cast<std::size_t>(m);
        MissionRecord& mission = campaign.Missions[index];
        const MissionTypeRow& missionType = reference.setup.MissionType(mission.MissionType());
        const std::int16_t nation = reference.roster.NationOrZero(mission.SquadronId());
        const bool playerOwn = IsPlayerFlight(campaign, mission);

        std::int16_t n = ScaleFlightSize(DrawFlightSize(missionType, random), period, nation);
        n = CapForNationZero(n, nation);
        // Only twelve plane slots are stored.
        n = std::min(n, kMaxPlanes);
        if (pool.available < n) {
            if (playerOwn && pool.available == 0) {
                // No pilot to fly it: the player's flight stays as the simulator wrote it,
                // rather than going out with no planes at all.
                continue;
            }
            if (pool.available >= missionType.MinPlanes || playerOwn) {
                n = static_cast<std::int16_t>(pool.available);
            } else {
                DropMission(campaign, m, DropReason::PlayerSquadronStaffing, state, messages);
            }
        }
        mission.SetNumAircraft(n);
        if (campaign.IsDropped(index)) {
            continue;
        }

        RefillFlight(mission, n, pool);
        if (!playerOwn && random.Draw() > period.DropOdds) {
            DropMission(campaign, m, DropReason::PlayerSquadronStaffing, state, messages);
        }
    }
}

bool PlayerSquadronLacksPilots(const Campaign& campaign) {
    const std::optional<std::int32_t> squadron = PlayerSquadron(campaign);
    if (!squadron) {
        return false;
    }
    for (std::size_t slot = 0; slot < campaign.Missions.size(); ++slot) {
        const MissionRecord& mission = campaign.Missions[slot];
        if (campaign.IsDropped(slot) || mission.SquadronId() != *squadron) {
            continue;
        }
        const auto stored = mission.PilotIds.begin() + kStoredPlaneSlots;
        if (std::any_of(mission.PilotIds.begin(), stored,
                        [](std::int32_t pilotId) { return pilotId >= 0; })) {
            return false;
        }
    }
    return true;
}

}  // namespace tarvik
