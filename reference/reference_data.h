#pragma once

#include <filesystem>

#include "reference/setup_tables.h"
#include "reference/squadron_roster.h"

namespace tarvik {

inline constexpr const char* kSetupFileName = "Tarvik.ini";
inline constexpr const char* kMissionParameterFileName = "Brenlow.txt";
inline constexpr const char* kSquadronFileName = "squadron.dat";

// Everything read once at start-up.
struct ReferenceData {
    SetupTables Setup;
    SquadronRoster Roster;
};

// The simulator's data folder for a start folder: its parent, then data and simpatch.
std::filesystem::path GameDataDir(const std::filesystem::path& startDir);

// Reads the setup file, then Brenlow.txt and squadron.dat from the data folder.
ReferenceData LoadReferenceData(const std::filesystem::path& setupFile,
                                const std::filesystem::path& gameDataDir);

}  // namespace tarvik
