// The sample install: a simulator installation made byte by byte, and its sample campaigns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace tarvik::test {

// The setup values the window's tests vary; every other value is fixed and plain: no retyping,
// flight sizes without scaling, and unless asked no altitude changes.
struct InstallSettings {
    std::string startFolderName = "Utility8";
    double dropOdds = 0.0;  // the chance a flight of another squadron is dropped
    int minPlanes = 2;      // flight size range of every mission type
    int maxPlanes = 4;
    int minAlt = 0;  // altitude band of every mission type; a band up to 0 keeps the altitudes
    int maxAlt = 0;
};

// The squadrons of the sample roster.
inline constexpr std::int32_t kPlayerSquadron = 10;
inline constexpr std::int32_t kOtherSquadron = 20;

// Two flights of different squadrons, the player's first; no escorts.
std::vector<std::uint8_t> TwoFlightCampaign();
// The player's flight escorts flight 1, which meets it at a rendevous waypoint.
std::vector<std::uint8_t> PlayerEscortCampaign();
// The companion data file every sample campaign uses.
std::vector<std::uint8_t> SampleCompanionFile();

// A simulator installation: <root>/Sim/<start folder> with Tarvik.ini, <root>/Sim/data/simpatch
// with Brenlow.txt and squadron.dat, and <root>/Sim/campaign for the campaign files.
void WriteSampleInstall(const std::filesystem::path& root, const InstallSettings& settings);
std::filesystem::path StartFolderOf(const std::filesystem::path& root,
                                    const InstallSettings& settings);
std::filesystem::path CampaignFolderOf(const std::filesystem::path& root);
// Writes campgn01.mis with these bytes and its companion campgn01.dat into a folder; returns
// the mission file's path.
std::filesystem::path WriteSampleCampaign(const std::filesystem::path& folder,
                                          const std::vector<std::uint8_t>& missionFile);

// A sample installation in a temporary folder, removed afterwards.
class SampleInstall {
  public:
    explicit SampleInstall(const InstallSettings& settings = InstallSettings());

    const std::filesystem::path& StartDir() const { return startDir_; }
    std::filesystem::path DataDir() const;
    std::filesystem::path Root() const { return folder_.Path(); }

    // The sample campaign files in the campaign folder.
    std::filesystem::path WriteCampaign(const std::vector<std::uint8_t>& missionFile) const;

  private:
    TemporaryFolder folder_;
    std::filesystem::path startDir_;
};

}  // namespace tarvik::test
