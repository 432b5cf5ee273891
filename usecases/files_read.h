#pragma once

#include <filesystem>
#include <vector>

#include "campaign/mission_file.h"
#include "usecases/install.h"

namespace tarvik {

// Every file a run on an opened campaign reads, by the names the readers find: the mission
// file first, its companion file, Tarvik.ini, Brenlow.txt and squadron.dat. Nothing the run
// writes may replace one of them.
std::vector<std::filesystem::path> FilesRead(const OpenedCampaign& opened, const Install& install);

}  // namespace tarvik
