// The sample install's files made byte by byte: Tarvik.ini, Brenlow.txt, squadron.dat, campaigns.
#include "support/sample_install.h"

#include <fstream>
#include <sstream>

#include "support/byte_builder.h"
#include "support/campaign_bytes.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

// Builds a small simulator installation on disk for tests. The text of the two settings files and
// the bytes of the squadron roster are composed in memory, then written below a root folder in the
// layout the path helpers give. Campaigns are composed apart from that: Flight and Route fill
// stored missions, MissionFileBytes turns them into a file's bytes, and WriteSampleCampaign puts
// those beside the companion file. The squadron ids used by both roster and flights tie the two
// halves together.
constexpr std::int32_t kCampaignDate = 2420496;  // the first day of period 0
constexpr std::uint8_t kFighter = 0;             // aircraft type 0, class 0
constexpr std::uint8_t kNavigate = 14;
constexpr std::uint8_t kRendevous = 10;
constexpr std::uint8_t kEscortAction = 2;

// Makes missing parent folders first, so a caller can name a file in a tree that does not exist
// yet. Binary mode keeps each line end a bare LF on Windows too, and a file already there is
// replaced whole.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

// A position depends only on the place in the list: the first waypoint lies at 1020000, 2010000
// and the third at 1060000, 2030000. Waypoints at the same place in two routes therefore share a
// position, whatever their actions.
std::vector<StoredWaypoint> Route(std::initializer_list<std::uint8_t> actions) {
    std::vector<StoredWaypoint> route;
    std::int32_t step = 0;
    for (const std::uint8_t action : actions) {
        ++step;
        StoredWaypoint waypoint;
        waypoint.longitude = 1000000 + 20000 * step;
        waypoint.latitude = 2000000 + 10000 * step;
        waypoint.altitudeLow = 100;
        waypoint.formation = 1;
        waypoint.action = action;
        waypoint.filler = static_cast<std::uint8_t>(step);
        route.push_back(waypoint);
    }
    return route;
}

StoredMission Flight(std::int32_t flightId, std::int32_t squadronId, std::int32_t missionType,
                     int planes, std::vector<std::int32_t> pilots) {
    StoredMission flight;
    flight.flightId = flightId;
    flight.squadronId = squadronId;
    flight.missionType = missionType;
    flight.numAircraft = planes;
    flight.filler = static_cast<std::uint8_t>(40 + flightId);
    for (int slot = 0; slot < planes; ++slot) {
        flight.planeTypes[static_cast<std::size_t>(slot)] = kFighter;
    }
    // Pilots may be fewer than planes, or none; the slots past the list keep the default of
    // StoredMission.
    for (std::size_t slot = 0; slot < pilots.size(); ++slot) {
        flight.pilotIds[slot] = pilots[slot];
    }
    return flight;
}

std::string SetupText(const InstallSettings& settings) {
    std::ostringstream text;
    text << "Campaign periods\n";
    for (int period = 0; period < 7; ++period) {
        text << "Period " << period << ",1,1,1,1," << settings.dropOdds << ",0.2,0.2,0.2,0.2\n";
    }
    text << "Retyping by aircraft class\nclass  recon  spotting  rest\n";
    // Neither class 0 nor class 9, the two that MissionParameterText gives out, has a row here.
    for (const char* row : {"3", "4", "5", "6", "8"}) {
        text << "Class " << row << ",0.3,0.3,0.4\n";
    }
    text << "Mission types\ntype  altitudes  planes\n";
    for (int type = 0; type < 14; ++type) {
        // With the default settings the first row reads "Type 0,0,0,2,4": the altitude band, then
        // the flight size range.
        text << "Type " << type << "," << settings.minAlt << "," << settings.maxAlt << ","
             << settings.minPlanes << "," << settings.maxPlanes << "\n";
    }
    text << "Offensive patrol odds\ntype  nations 0 to 3\n";
    for (int type = 0; type < 14; ++type) {
        text << "Type " << type << ",0,0,0,0\n";
    }
    text << "Squadron groups\ncount then rows\n0\n";
    return text.str();
}

std::string MissionParameterText() {
    std::ostringstream text;
    text << "Aircraft types\n";
    for (int type = 0; type < 43; ++type) {
        // Type 0, the one Flight puts in each plane slot, gets class 0, the rest class 9; row 1
        // reads A1,"Scout 1",9,1000,5000.
        text << "A" << type << ",\"Scout " << type << "\"," << (type == 0 ? 0 : 9)
             << ",1000,5000\n";
    }
    return text.str();
}

std::vector<std::uint8_t> SquadronFileBytes() {
    ByteBuilder out;
    for (int slot = 0; slot < 190; ++slot) {
        std::string name;
        // Slots 2 to 189 take ids 302 to 489, clear of the two named squadrons' 10 and 20.
        std::int32_t id = 300 + slot;
        std::int32_t nation = 3;
        if (slot == 0) {
            name = "Jasta 11";
            id = kPlayerSquadron;
            nation = 1;
        } else if (slot == 1) {
            name = "No. 56 Squadron";
            id = kOtherSquadron;
            nation = 2;
        } else {
            name = "Squadron " + std::to_string(slot);
        }
        // The name field has a fixed width: "Jasta 11" is 8 characters, so 32 stars follow it.
        name.resize(40, '*');
        // The last two zeros are the counts of the entries that could follow, so none do and the
        // records are equally long.
        out.Text(name).Int32(id).Int32(0).Int32(nation).Int32(0).Int32(0).Int32(0);
    }
    return out.Get();
}

}  // namespace

std::vector<std::uint8_t> TwoFlightCampaign() {
    StoredMission player = Flight(0, kPlayerSquadron, 4, 2, {191, 5});
    player.waypoints = Route({11, kNavigate, kNavigate, kNavigate, 12});
    StoredMission other = Flight(1, kOtherSquadron, 4, 3, {});
    other.waypoints = Route({11, kNavigate, kNavigate, 12});
    return MissionFileBytes(0, {player, other});
}

std::vector<std::uint8_t> PlayerEscortCampaign() {
    StoredMission player = Flight(0, kPlayerSquadron, 7, 2, {191, 5});
    player.escortFlag = 1;
    player.escortedFlightId = 1;
    player.waypoints = Route({11, kNavigate, kEscortAction, kNavigate, 12});
    StoredMission escorted = Flight(1, kOtherSquadron, 4, 3, {});
    // The rendevous is third here, as the escort action is in the player's route, so Route puts
    // both at 1060000, 2030000.
    escorted.waypoints = Route({11, kNavigate, kRendevous, kNavigate, 12});
    return MissionFileBytes(0, {player, escorted});
}

std::vector<std::uint8_t> SampleCompanionFile() {
    // Offensive patrols are switched off and the front direction moves nothing.
    return CompanionFileBytes(kCampaignDate, 1, 5);
}

fs::path StartFolderOf(const fs::path& root, const InstallSettings& settings) {
    return root / "Sim" / settings.startFolderName;
}

fs::path CampaignFolderOf(const fs::path& root) {
    return root / "Sim" / "campaign";
}

void WriteSampleInstall(const fs::path& root, const InstallSettings& settings) {
    const fs::path dataDir = root / "Sim" / "data" / "simpatch";
    WriteFile(StartFolderOf(root, settings) / "Tarvik.ini", SetupText(settings));
    WriteFile(dataDir / "Brenlow.txt", MissionParameterText());
    WriteFile(dataDir / "squadron.dat", SquadronFileBytes());
    // Nothing is written into the campaign folder yet, so it has to be made by itself.
    fs::create_directories(CampaignFolderOf(root));
}

// startDir_ is computed from folder_, so folder_ must stay declared before it in the class; the
// files are written once both are set.
SampleInstall::SampleInstall(const InstallSettings& settings)
    : startDir_(StartFolderOf(folder_.Path(), settings)) {
    WriteSampleInstall(folder_.Path(), settings);
}

fs::path SampleInstall::DataDir() const {
    return folder_.Path() / "Sim" / "data" / "simpatch";
}

// The two files must share the stem campgn01. The companion is the same whatever mission bytes are
// given.
fs::path WriteSampleCampaign(const fs::path& folder, const std::vector<std::uint8_t>& missionFile) {
    WriteFile(folder / "campgn01.dat", SampleCompanionFile());
    WriteFile(folder / "campgn01.mis", missionFile);
    return folder / "campgn01.mis";
}

fs::path SampleInstall::WriteCampaign(const std::vector<std::uint8_t>& missionFile) const {
    return WriteSampleCampaign(CampaignFolderOf(folder_.Path()), missionFile);
}

}  // namespace tarvik::test
