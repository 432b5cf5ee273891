// Writes the fuzzers' seed inputs for the readers from the test fixtures' builders:
//   fuzz_seed_maker <seeds folder>
#include <filesystem>
#include <fstream>

#include "support/campaign_bytes.h"
#include "support/setup_texts.h"
#include "support/squadron_bytes.h"

namespace {

using namespace tarvik::testing;

// The folders are created first because opening an output stream does not create them. Binary mode
// keeps line ends exactly as the text has them, so a seed has the same bytes on every platform.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Takes the size from the vector, so zero bytes in the data are written like any others.
void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Gives three flights that differ in shape: one with eight waypoints, one that escorts it with 31,
// and one left at its defaults apart from its id and a negative escort flag.
std::vector<StoredMission> SmallCampaign() {
    StoredMission bomber;
    bomber.squadronId = 12;
    bomber.numAircraft = 3;
    // The first three slots match numAircraft; the nine unused ones hold -1, here and in the pilot
    // list.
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
    // Copied after the waypoints are filled in, so the escort starts with the bomber's planes,
    // pilots and eight waypoints, and only the differences are set below.
    StoredMission escort = bomber;
    escort.flightId = 1;
    escort.squadronId = 40;
    escort.missionType = 7;
    escort.escortFlag = 1;
    escort.escortedFlightId = 0;
    // Keeps the eight copied waypoints and adds 23 default ones.
    escort.waypoints.resize(31);
    // Built afresh instead of copied, so nothing of the bomber carries over.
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
    const std::filesystem::path seeds = argv[1];
    // A file without flights gives the fuzzer the shortest well-formed starting point.
    Write(seeds / "mission_file" / "empty.mis", MissionFileBytes(0, {}));
    Write(seeds / "mission_file" / "small.mis", MissionFileBytes(0, SmallCampaign()));
    Write(seeds / "companion_file" / "plain.dat", CompanionFileBytes(2420496 + 800, 0, 1));
    Write(seeds / "companion_file" / "lists.dat", CompanionFileBytes(2420496 + 1300, 1, 2, 2, 1));
    // The pipeline's input: the seed, the front direction, the Offensive Patrol switch, the file.
    for (const std::uint8_t front : {1, 2}) {
        // A new builder for each round keeps the first seed's bytes out of the second.
        ByteBuilder pipeline;
        pipeline.Int32(-1).Byte(front).Byte(0);
        for (const std::uint8_t byte : MissionFileBytes(0, SmallCampaign())) {
            pipeline.Byte(byte);
        }
        Write(seeds / "pipeline" / ("front" + std::to_string(front) + ".bin"), pipeline.Get());
    }
    Write(seeds / "setup_file" / "Tarvik.ini", SetupText());
    Write(seeds / "setup_file" / "no-groups.ini", SetupText("0"));
    Write(seeds / "mission_parameter_file" / "Brenlow.txt", MissionParameterText());
    // One name contains "*", the character the sample generator pads names with and refuses inside
    // them, so the reader meets it in the middle of a name too.
    Write(seeds / "squadron_file" / "squadron.dat",
          SquadronBytes({{"1 Sqn RFC", 1, 0, 1, 0, 0},
                         {"Jasta*11", 11, 5, 2, 2, 1},
                         {"Escadrille SPA 3", 40, 0, 0, -1, 3}}));
    return 0;
}
