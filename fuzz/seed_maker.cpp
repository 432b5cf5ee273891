// Writes the fuzz targets' seeds, from the test fixtures' builders and the bundled sample install.
// examples/generator writes the sample's files; its roster holds the 190 records a roster is read
// up to.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/companion_file.h"
#include "massage/common/random_sequence.h"
#include "pipeline_input.h"
#include "reference/campaign_codes.h"
#include "support/campaign_bytes.h"
#include "support/setup_texts.h"
#include "support/squadron_bytes.h"
#include "support/tool_usage.h"

namespace {

using namespace tarvik::test;
using tarvik::kPeriodOrigin;
using tarvik::fuzz::JoinPipelineInput;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Puts together the seeds in memory and writes them below the seeds folder, one subfolder for each
// target. WriteSeeds reads the sample files and builds both campaigns before its first Write, so
// an unreadable sample file throws while the folder is still untouched. The same campaigns serve
// twice: alone as mission files, and joined with reference files into pipeline inputs. A standard
// exception from any of this ends up in main, which prints it and returns 1.
void Write(const fs::path& file, std::span<const std::uint8_t> bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement;
    // an older file of that name is replaced.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void Write(const fs::path& file, const std::string& text) {
    Write(file, Bytes(text.begin(), text.end()));
}

Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes AsBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The text as Notepad saves it as "Unicode": UTF-16 little-endian behind a byte order mark.
Bytes AsUtf16(const std::string& text) {
    // The zero high byte added to each letter is right for plain ASCII text: A becomes 41 00.
    Bytes bytes{0xFF, 0xFE};
    for (const char letter : text) {
        bytes.push_back(static_cast<std::uint8_t>(letter));
        bytes.push_back(0);
    }
    return bytes;
}

// A pipeline input that massages with the program's fixed seed.
Bytes PipelineSeed(const tarvik::CampaignValues& values, const Bytes& setup,
                   const Bytes& parameters, const Bytes& roster, const Bytes& missionFile) {
    // The temporary PipelineInput only views the four vectors; that is enough because
    // JoinPipelineInput copies their bytes before this statement ends.
    return JoinPipelineInput(
        {tarvik::SeededRandomSequence::kFixedSeed, values, setup, parameters, roster, missionFile});
}

// Three flights that differ in shape: a bomber with eight waypoints, an escort made from a copy of
// it, and a bare record with a negative escort flag.
std::vector<StoredMission> SmallCampaign() {
    StoredMission bomber;
    bomber.squadronId = 12;
    bomber.numAircraft = 3;
    bomber.planeTypes = {4, 4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Only the first numAircraft places are filled, here and in planeTypes; -1 marks the other
    // nine.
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
    // The copy brought eight waypoints; resizing appends 23 default ones and so reaches the 31 a
    // mission can hold.
    escort.waypoints.resize(31);
    StoredMission negative;
    negative.flightId = 2;
    negative.escortFlag = -1;
    return {bomber, escort, negative};
}

// The largest campaign the model holds: 201 flights of 31 waypoints each. Every odd flight
// escorts the flight before it, which meets it at a rendevous waypoint; the other flights run
// through every mission type but Escort. 38 squadrons of all four nations fly about five
// flights each; the player's squadron, No. 56 of the sample roster, flies flights 0 to 11, the
// player (pilot 191) in flight 0.
std::vector<StoredMission> LargestCampaign() {
    using namespace tarvik;
    constexpr int kPlanes = 4;
    std::vector<StoredMission> missions;
    for (int slot = 0; slot < kMaxMissions; ++slot) {
        const bool escort = slot % 2 == 1;
        // Slots 0 and 1 get 0, slots 2 and 3 get 1, and slot 26 starts again at 0; only the even
        // slots use the value.
        const int type = slot / 2 % 13;
        StoredMission m;
        m.flightId = slot;
        // Remainder and product are worked out from the left: slot 12 gives 1 + 12 * 5 = 61, and
        // the highest result is 1 + 37 * 5 = 186, inside the sample roster's 190 records.
        m.squadronId = slot < 12 ? 56 : 1 + slot % 38 * 5;
        // Values from Escort up move on by one, so the 13 values reach 13 different codes and no
        // even slot becomes an escort.
        m.missionType = escort                        ? mission_type::Escort
                        : type < mission_type::Escort ? type
                                                      : type + 1;
        m.numAircraft = kPlanes;
        m.escortFlag = escort ? 1 : 0;
        m.escortedFlightId = slot - 1;
        m.tailValue = slot;
        m.filler = static_cast<std::uint8_t>(slot);
        for (int w = 0; w < kMaxWaypoints; ++w) {
            StoredWaypoint waypoint;
            waypoint.longitude = 2500000 + 1000 * w;
            // Longitude grows with the waypoint and latitude with the flight, so no two waypoints
            // of the campaign share a position.
            waypoint.latitude = 1800000 + 500 * slot;
            waypoint.altitudeLow = 100;  // 3200
            waypoint.altitudeByte2 = 0x12;
            waypoint.formation = static_cast<std::uint8_t>(w % 17);
            // The ends are tested first, so every flight starts with Takeoff and finishes with
            // Land. Apart from the meeting point at index 2, the waypoints between them cycle
            // through the codes 0 to 14.
            waypoint.action =
                static_cast<std::uint8_t>(w == 0                   ? waypoint_action::Takeoff
                                          : w == kMaxWaypoints - 1 ? waypoint_action::Land
                                          : w == 2 && !escort      ? waypoint_action::Rendevous
                                                                   : w % 15);
            waypoint.filler = static_cast<std::uint8_t>(w);
            m.waypoints.push_back(waypoint);
        }
        for (int p = 0; p < kPlanes; ++p) {
            const auto at = static_cast<std::size_t>(p);
            m.planeTypes[at] = slot % 43;
            // No pilot flies twice: flight 0 has 191, 1, 2 and 3, flight 1 has 10 to 13, and
            // flight 11 ends at 113, well short of 191. Later flights carry -1 in place of a
            // pilot.
            m.pilotIds[at] = slot < 12 ? (slot == 0 && p == 0 ? 191 : 10 * slot + p) : -1;
            m.slotExtras[at] = p;
        }
        missions.push_back(m);
    }
    return missions;
}

void WriteSeeds(const fs::path& seeds, const fs::path& sample) {
    const Bytes sampleCampaign = Read(sample / "campaign" / "campgn01.mis");
    const tarvik::CampaignValues sampleValues =
        tarvik::ParseCompanionFile(Read(sample / "campaign" / "campgn01.dat"), "campgn01.dat");
    const Bytes sampleSetup = Read(sample / "Utility8" / "Tarvik.ini");
    const Bytes sampleParameters = Read(sample / "data" / "simpatch" / "Brenlow.txt");
    const Bytes sampleRoster = Read(sample / "data" / "simpatch" / "squadron.dat");
    const Bytes small = MissionFileBytes(0, SmallCampaign());
    const Bytes largest = MissionFileBytes(0, LargestCampaign());

    Write(seeds / "mission_file" / "empty.mis", MissionFileBytes(0, {}));
    Write(seeds / "mission_file" / "small.mis", small);
    Write(seeds / "mission_file" / "sample.mis", sampleCampaign);
    Write(seeds / "mission_file" / "largest.mis", largest);
    Write(seeds / "companion_file" / "plain.dat", CompanionFileBytes(kPeriodOrigin + 800, 0, 1));
    Write(seeds / "companion_file" / "lists.dat",
          CompanionFileBytes(kPeriodOrigin + 1300, 1, 2, 2, 1));
    Write(seeds / "setup_file" / "Tarvik.ini", SetupText());
    Write(seeds / "setup_file" / "no-groups.ini", SetupText("0"));
    Write(seeds / "setup_file" / "sample.ini", sampleSetup);
    // A seed of a refusal, named so (every other seed is legal and must be accepted).
    Write(seeds / "setup_file" / "refused-utf16.ini", AsUtf16(SetupText()));
    Write(seeds / "mission_parameter_file" / "Brenlow.txt", MissionParameterText());
    Write(seeds / "mission_parameter_file" / "sample.txt", sampleParameters);
    Write(seeds / "squadron_file" / "squadron.dat",
          SquadronBytes({{"1 Sqn RFC", 1, 0, 1, 0, 0},
                         {"Jasta*11", 11, 5, 2, 2, 1},
                         {"Escadrille SPA 3", 40, 0, 0, -1, 3}}));
    Write(seeds / "squadron_file" / "sample.dat", sampleRoster);

    const Bytes fixtureSetup = AsBytes(SetupText());
    const Bytes fixtureParameters = AsBytes(MissionParameterText());
    // Squadrons 12 and 40 are the ones that SmallCampaign's bomber and escort name.
    const Bytes fixtureRoster =
        SquadronBytes({{"Squadron 12", 12, 0, 1, 1, 0}, {"Squadron 40", 40, 0, 0, 0, 2}});
    // The two seeds differ in FrontDirection alone. The period given with the values is not
    // stored, since SplitPipelineInput works it out from the date.
    for (const std::int16_t front : {1, 2}) {
        Write(seeds / "pipeline" / ("small-front" + std::to_string(front) + ".bin"),
              PipelineSeed({kPeriodOrigin + 800, 3, front, 0}, fixtureSetup, fixtureParameters,
                           fixtureRoster, small));
    }
    Write(seeds / "pipeline" / "sample.bin",
          PipelineSeed(sampleValues, sampleSetup, sampleParameters, sampleRoster, sampleCampaign));
    // The largest campaign names squadrons up to 186, so it goes with the sample's roster and not
    // with the two-squadron fixture.
    Write(seeds / "pipeline" / "largest.bin",
          PipelineSeed(sampleValues, sampleSetup, sampleParameters, sampleRoster, largest));
}

}  // namespace

int main(int argc, char** argv) {
    // A status ends the run here, before argv[1] and argv[2] are used.
    if (const auto status = tarvik::test::AnswerUsage(
            argc, argv, 2,
            "fuzz_seed_maker SEEDS_FOLDER SAMPLE_INSTALL\n"
            "Writes the fuzz targets' seeds into SEEDS_FOLDER, one folder a target, from the "
            "sample install (examples/sim).")) {
        return *status;
    }
    try {
        WriteSeeds(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz_seed_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}
