// Writes the fuzzers' seed inputs from the test fixtures' builders:
//   fuzz_seed_maker <seeds folder>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "massage/random_sequence.h"
#include "pipeline_input.h"
#include "reference/setup_texts.h"
#include "reference/squadron_bytes.h"
#include "support/campaign_bytes.h"

namespace {

using namespace tarvik::testing;
using tarvik::kPeriodOrigin;
using tarvik::fuzz::JoinPipelineInput;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void Write(const fs::path& file, std::span<const std::uint8_t> bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void Write(const fs::path& file, const std::string& text) {
    Write(file, Bytes(text.begin(), text.end()));
}

Bytes AsBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A pipeline input that massages with the program's fixed seed.
Bytes PipelineSeed(const tarvik::CampaignValues& values, const Bytes& setup,
                   const Bytes& parameters, const Bytes& roster, const Bytes& missionFile) {
    return JoinPipelineInput(
        {tarvik::SeededRandomSequence::kFixedSeed, values, setup, parameters, roster, missionFile});
}

std::vector<StoredMission> SmallCampaign() {
    StoredMission bomber;
    bomber.squadronId = 12;
    bomber.numAircraft = 3;
    bomber.planeTypes = {4, 4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bomber.pilotIds = {191, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    for (std::uint8_t action : {11, 0, 10, 3, 4, 9, 1, 12}) {
        StoredWaypoint w;
        w.action = action;
        w.altitudeLow = 100;
        w.altitudeByte2 = 0x12;
        w.longitude = 3000000;
        w.latitude = 2000000;
        bomber.waypoints.push_back(w);
    }
    StoredMission escort = bomber;
    escort.flightId = 1;
    escort.squadronId = 40;
    escort.missionType = 7;
    escort.escortFlag = 1;
    escort.escortedFlightId = 0;
    escort.waypoints.resize(31);
    StoredMission negative;
    negative.flightId = 2;
    negative.escortFlag = -1;
    return {bomber, escort, negative};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const fs::path seeds = argv[1];
    const Bytes small = MissionFileBytes(0, SmallCampaign());

    Write(seeds / "mission_file" / "empty.mis", MissionFileBytes(0, {}));
    Write(seeds / "mission_file" / "small.mis", small);
    Write(seeds / "companion_file" / "plain.dat", CompanionFileBytes(kPeriodOrigin + 800, 0, 1));
    Write(seeds / "companion_file" / "lists.dat",
          CompanionFileBytes(kPeriodOrigin + 1300, 1, 2, 2, 1));
    Write(seeds / "setup_file" / "Tarvik.ini", SetupText());
    Write(seeds / "setup_file" / "no-groups.ini", SetupText("0"));
    Write(seeds / "mission_parameter_file" / "Brenlow.txt", MissionParameterText());
    Write(seeds / "squadron_file" / "squadron.dat",
          SquadronBytes({{"1 Sqn RFC", 1, 0, 1, 0, 0},
                         {"Jasta*11", 11, 5, 2, 2, 1},
                         {"Escadrille SPA 3", 40, 0, 0, -1, 3}}));

    const Bytes fixtureSetup = AsBytes(SetupText());
    const Bytes fixtureParameters = AsBytes(MissionParameterText());
    const Bytes fixtureRoster =
        SquadronBytes({{"Squadron 12", 12, 0, 1, 1, 0}, {"Squadron 40", 40, 0, 0, 0, 2}});
    for (const std::int16_t front : {1, 2}) {
        Write(seeds / "pipeline" / ("small-front" + std::to_string(front) + ".bin"),
              PipelineSeed({kPeriodOrigin + 800, 3, front, 0}, fixtureSetup, fixtureParameters,
                           fixtureRoster, small));
    }
    return 0;
}
