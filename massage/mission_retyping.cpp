// The mission retyping: a new type from the aircraft class, then the Offensive Patrol odds.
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

// The working type after the class rule of the aircraft class; the record's type follows it
// except for class 7.
std::int32_t ApplyClassRule(MissionRecord& mission, std::int16_t aircraftClass,
                            std::int32_t missionType, const SetupTables& setup,
                            RandomSequence& random) {
    switch (aircraftClass) {
        case 3:
        case 4:
        case 5:
        case 6: {
            if (!IsRetypedByClassesThreeToSix(missionType)) {
                return missionType;
            }
            const RetypeRow& row =
                setup.RetypeOdds[static_cast<std::size_t>(aircraftClass - kFirstShareClass)];
            const std::int32_t retyped = ChooseByShares(row, random.Draw(), mission_type::Bomb);
            mission.SetMissionType(retyped);
            return retyped;
        }
        case 7: {
            // Only the working type changes: the record keeps its type.
            const double r = random.Draw();
            return r < kClassSevenAttackShare ? mission_type::Attack : mission_type::Spotting;
        }
        case 8: {
            const std::int32_t retyped = ChooseByShares(setup.RetypeOdds[kClassEightRow],
                                                        random.Draw(), mission_type::Attack);
            mission.SetMissionType(retyped);
            return retyped;
        }
        default:
            return missionType;
    }
}

}  // namespace

Retyping RetypeMission(Campaign& campaign, std::int16_t slot, std::int32_t aircraftType,
                       std::int32_t squadronId, std::int32_t missionType,
                       const ReferenceData& reference, RandomSequence& random) {
    MissionRecord& mission = campaign.Missions.at(static_cast<std::size_t>(slot));
    const SetupTables& setup = reference.setup;
    Retyping result;
    result.missionType = ApplyClassRule(mission, setup.Aircraft(aircraftType).AircraftClass,
                                        missionType, setup, random);

    if (campaign.values.NoOffensivePatrols != 0) {
        return result;
    }
    const std::int16_t nation = reference.roster.NationOrZero(squadronId);
    const double odds = ForNation(setup.Patrol(result.missionType).Odds, nation);
    // The draw is taken whatever the odds, so the sequence does not depend on them.
    const double r = random.Draw();
    if (odds > 0 && r < odds) {
        result.missionType = mission_type::OffensivePatrol;
        mission.SetMissionType(result.missionType);
        result.shiftWaypoints = nation != 0;
    }
    return result;
}

}  // namespace tarvik
