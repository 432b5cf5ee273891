// The files a run reads, and what it must never write over.
#pragma once

#include <filesystem>
#include <vector>

#include "campaign/mission_file.h"
#include "usecases/install.h"
#include "usecases/text_destination.h"

namespace tarvik {

// Every file a run on an opened campaign reads, by the names the readers find: the mission
// file first, its companion file, Tarvik.ini, Brenlow.txt and squadron.dat.
std::vector<std::filesystem::path> FilesRead(const OpenedCampaign& opened, const Install& install);

// What a run on an opened campaign must never write over: the files it reads and the mission
// file's undo copy (the .bak a write keeps, the player's one way back), and for its texts also
// where the massaged campaign goes. Each refusal is a FileError naming the file written
// and the one it would replace, and comes before anything is written.
class KeptFiles {
  public:
    // campaignTarget is where the run writes the massaged campaign; empty when it writes none.
    KeptFiles(const OpenedCampaign& opened, const Install& install,
              std::filesystem::path campaignTarget = {});

    // The campaign may go back over its mission file, by any of its names, but replace no
    // other file the run reads, nor the mission file's undo copy.
    void RefuseCampaignTarget() const;
    // A report or a change list replaces none of the files kept; a stream replaces nothing.
    void RefuseText(const TextDestination& destination) const;

  private:
    // The .bak of the mission file, which a write of another file must not take.
    void RefuseUndoCopy(const std::filesystem::path& target) const;

    std::vector<std::filesystem::path> read_;
    std::filesystem::path campaignTarget_;
};

}  // namespace tarvik
