// ReadSetup: Tarvik.ini and Brenlow.txt read into the setup tables.
#pragma once

#include <filesystem>
#include <string>

namespace tarvik {

struct SetupTables;

// Reads Tarvik.ini completely, then Brenlow.txt. Any failure is a SetupError whose message is
// "Error # " + its number + " " + a description naming the file and the line.
SetupTables ReadSetup(const std::filesystem::path& setupFile,
                      const std::filesystem::path& missionParameterFile);

// The readers of the two files on texts already in memory, fileName naming them in messages;
// each fills its part of tables.
void ParseSetupFile(std::string text, const std::string& fileName, SetupTables& tables);
void ParseMissionParameterFile(std::string text, const std::string& fileName, SetupTables& tables);

}  // namespace tarvik
