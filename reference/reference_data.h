// The reference data read once at start-up, and the names of the three files it comes from.
#pragma once

#include "reference/setup_tables.h"
#include "reference/squadron_roster.h"

namespace tarvik {

inline constexpr const char* kSetupFileName = "Tarvik.ini";
inline constexpr const char* kMissionParameterFileName = "Brenlow.txt";
inline constexpr const char* kSquadronFileName = "squadron.dat";

// Everything read once at start-up.
struct ReferenceData {
    SetupTables setup;
    SquadronRoster roster;
};

}  // namespace tarvik
