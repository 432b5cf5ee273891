#pragma once

#include <filesystem>
#include <vector>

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

// The simulator's data folder for a start folder: its parent, then data and simpatch, each
// found whatever the case of its letters (FindIgnoringCase).
std::filesystem::path GameDataDir(const std::filesystem::path& startDir);

// Every file a run reads, by the names the readers find: the mission file, its companion
// file, the setup file, Brenlow.txt and squadron.dat. Nothing a run writes may replace one.
std::vector<std::filesystem::path> FilesRead(const std::filesystem::path& missionFile,
                                             const std::filesystem::path& setupFile,
                                             const std::filesystem::path& gameDataDir);

// Reads the setup file, then Brenlow.txt and squadron.dat from the data folder.
ReferenceData LoadReferenceData(const std::filesystem::path& setupFile,
                                const std::filesystem::path& gameDataDir);

}  // namespace tarvik
