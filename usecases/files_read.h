#pragma once

#include <filesystem>
#include <vector>

#include "usecases/install.h"

namespace tarvik {

// Every file a run on a mission file reads, by the names the readers find: the mission file
// first, its companion file, Tarvik.ini, Brenlow.txt and squadron.dat. Nothing the run writes
// may replace one of them.
std::vector<std::filesystem::path> FilesRead(const std::filesystem::path& missionFile,
                                             const Install& install);

}  // namespace tarvik
