/*
 * Chooses a mission's type in two stages. The class rule may replace the working type, by a table
 * row of shares or by a fixed split; the Offensive Patrol rule then looks up its odds by the
 * resulting type, so the order of the stages matters. Class, type and the campaign's switch decide
 * how many draws are taken, and with that which values later steps get.
 */
#include "massage/mission_retyping.h"

#include "reference/campaign_codes.h"

namespace tarvik {
namespace {

// Rows of RetypeOdds: aircraft classes 3, 4, 5 and 6 first, class 8 last.
constexpr std::int16_t kFirstShareClass = 3;
// Class 7 has no row, so class 8 follows class 6 directly: classes 3 to 6 use rows 0 to 3.
constexpr std::size_t kClassEightRow = 4;
constexpr double kClassSevenAttackShare = 0.8;

// r below ReconShare gives Recon, below ReconShare + SpottingShare Spotting, otherwise the
// row's third outcome.
std::int32_t ChooseByShares(const RetypeRow& row, double r, std::int32_t thirdOutcome) {
    // With shares of 0.3 and 0.2, r = 0.25 gives Recon, 0.45 Spotting and 0.6 the third outcome.
    if (r < row.ReconShare) {
        return mission_type::Recon;
    }
    if (r < row.ReconShare + row.SpottingShare) {
        return mission_type::Spotting;
    }
    return thirdOutcome;
}

bool IsRetypedByClassesThreeToSix(std::int32_t missionType) {
    return missionType == mission_type::Bomb || missionType == mission_type::Recon ||
           missionType == mission_type::Spotting;
}

void ApplyClassRule(MissionRecord& mission, std::int16_t aircraftClass, std::int32_t& MissionType,
                    const SetupTables& setup, RandomSequence& random) {
    switch (aircraftClass) {
        case 3:
        case 4:
        case 5:
        case 6: {
            // Other types, such as Escort, leave before the draw and so cost none.
            if (!IsRetypedByClassesThreeToSix(MissionType)) {
                return;
            }
            const RetypeRow& row =
                setup.RetypeOdds[static_cast<std::size_t>(aircraftClass - kFirstShareClass)];
            MissionType = ChooseByShares(row, random.Draw(), mission_type::Bomb);
            mission.SetMissionType(MissionType);
            return;
        }
        case 7: {
            // Only the working type changes: the record keeps its type.
            const double r = random.Draw();
            // The new working type still selects the patrol odds and reaches the caller through
            // the reference.
            MissionType =
                r < kClassSevenAttackShare ? mission_type::Attack : mission_type::Spotting;
            return;
        }
        case 8:
            // Unlike classes 3 to 6, class 8 is retyped whatever its type was, Escort included.
            MissionType = ChooseByShares(setup.RetypeOdds[kClassEightRow], random.Draw(),
                                         mission_type::Attack);
            mission.SetMissionType(MissionType);
            return;
        default:
            return;
    }
}

}  // namespace

void RetypeMission(Campaign& campaign, std::int16_t slot, std::int32_t Aircraft,
                   std::int32_t SquadronId, bool& ShiftWaypoints, std::int32_t& MissionType,
                   const ReferenceData& reference, RandomSequence& random) {
    MissionRecord& mission = campaign.Missions.at(static_cast<std::size_t>(slot));
    const SetupTables& setup = reference.Setup;
    // Set before the early return below, so the caller does not keep an old value.
    ShiftWaypoints = false;

    ApplyClassRule(mission, setup.Aircraft(Aircraft).AircraftClass, MissionType, setup, random);

    if (campaign.Values.NoOffensivePatrols != 0) {
        return;
    }
    const std::int16_t nation = reference.Roster.NationOrZero(SquadronId);
    const double odds = ForNation(setup.Patrol(MissionType).Odds, nation);
    // The draw is taken whatever the odds, so the sequence does not depend on them.
    const double r = random.Draw();
    // Since r stays below 1, odds of 1 convert every mission and odds of 0 none.
    if (odds > 0 && r < odds) {
        MissionType = mission_type::OffensivePatrol;
        // This write also reaches a class 7 mission, whose record then agrees with the working
        // type again.
        mission.SetMissionType(MissionType);
        ShiftWaypoints = nation != 0;
    }
}

}  // namespace tarvik
