// The reference data of the massage tests: a small roster, the balancing and per-mission tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reference/reference_data.h"

namespace tarvik::test {

// The squadrons of the test roster: squadron 10 + n is of nation n for n = 0 to 4, squadron 17
// of nation 7, for which the tables have no column. Any other squadron is missing from it.
inline constexpr std::int32_t kSquadronOfNation2 = 12;
inline constexpr std::int32_t kSquadronOfNation4 = 14;
inline constexpr std::int32_t kSquadronOfNation7 = 17;
inline constexpr std::int32_t kSquadronNotInRoster = 99;

inline SquadronRoster TestRoster() {
    return SquadronRoster({{10, 0, 0, "Zero"},
                           {11, 0, 1, "One"},
                           {12, 0, 2, "Two"},
                           {13, 0, 3, "Three"},
                           {14, 0, 4, "Four"},
                           {kSquadronOfNation7, 0, 7, "Seven"}});
}

// For the campaign-wide steps: period 0 scales every nation by 1 and drops at 0.5; aircraft 0
// is of class 0, aircraft 3 of class 3. Mission type rows are set by each test.
inline ReferenceData BalancingReference() {
    ReferenceData reference;
    reference.roster = TestRoster();
    reference.setup.PeriodTable[0].FlightSizeFactor = {1.0, 1.0, 1.0, 1.0, 0.0};
    reference.setup.PeriodTable[0].DropOdds = 0.5;
    reference.setup.AircraftTable[0].AircraftClass = 0;
    reference.setup.AircraftTable[3].AircraftClass = 3;
    return reference;
}

inline void SetPlaneRange(ReferenceData& reference, std::int32_t missionType,
                          std::int16_t minPlanes, std::int16_t maxPlanes) {
    auto& row = reference.setup.MissionTypeTable[static_cast<std::size_t>(missionType)];
    row.MinPlanes = minPlanes;
    row.MaxPlanes = maxPlanes;
}

// Aircraft types of PassReference: type 20 + c has aircraft class c (0 to 9), band 0..5000.
inline constexpr std::int32_t AircraftOfClass(std::int16_t aircraftClass) {
    return 20 + aircraftClass;
}

// For the per-mission steps: a distinct RetypeOdds row per class, patrol odds for a few types
// and nations, and altitude bands for Bomb, Recon, Attack and Spotting; CAP keeps its
// altitudes (MaxAlt 0).
inline ReferenceData PassReference() {
    ReferenceData reference;
    SetupTables& setup = reference.setup;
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

    reference.roster = TestRoster();
    return reference;
}

}  // namespace tarvik::test
