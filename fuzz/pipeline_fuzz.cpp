// The whole pipeline's fuzz target: one input read, massaged twice, reported, written, reread.
// The input (see pipeline_input.h) holds the three reference files and the campaign, which is
// massaged with the input's seed, reported, written, and the written file read back. What must
// hold: a refused setup text gives an "Error # " message; the campaign written back before the
// massage gives the file's own bytes; a second massage of the same campaign with the same seed
// gives the same bytes and messages; the player's own flight is never massaged to no planes;
// the written file reads back and writes again as the same bytes. The sanitizers watch every
// step, the report's included.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "fuzz_check.h"
#include "massage/balancing/plane_count_error.h"
#include "massage/massage_sequence.h"
#include "pipeline_input.h"
#include "reference/reference_data.h"
#include "reference/setup_error.h"
#include "reference/setup_file.h"
#include "reference/squadron_file.h"
#include "report/mission_report.h"
#include "support/recording_sink.h"
#include "support/string_output.h"

namespace {

using namespace tarvik;

// Reads one setup text into tables; false when it is refused, after checking the refusal.
template <typename Parse>
bool ReadSetupText(Parse parse, std::span<const std::uint8_t> bytes, const char* fileName,
                   SetupTables& tables) {
    try {
        parse(std::string(bytes.begin(), bytes.end()), fileName, tables);
    } catch (const SetupError& error) {
        fuzz::Refused(error);
        fuzz::RequireSetupRefusal(error, fileName);
        return false;
    }
    fuzz::RequireSetupWithinSizes(tables);
    return true;
}

struct MassageRun {
    Campaign massaged;
    std::vector<std::string> messages;  // every message shown, then a PlaneCountError's text
    bool finished = true;
};

MassageRun Massage(const Campaign& campaign, const ReferenceData& reference, std::uint32_t seed) {
    MassageRun run{campaign, {}, true};
    SeededRandomSequence random(seed);
    test::RecordingSink sink;
    try {
        RunMassage(run.massaged, reference, random, sink);
    } catch (const PlaneCountError& error) {
        sink.messages.push_back(error.what());
        run.finished = false;
    }
    run.messages = std::move(sink.messages);
    return run;
}

// The player's own flight, numbered by its position as the simulator numbers it, ends with at
// least one plane, or, left as it was read, with the planes it was read with.
void RequirePlayerFlightFlies(const Campaign& read, const Campaign& massaged) {
    const std::int32_t player = read.PlayerFlightId;
    if (player < 0 || player >= read.MissionCount()) {
        return;
    }
    const auto index = static_cast<std::size_t>(player);
    if (read.Missions[index].FlightId() != player || massaged.IsDropped(index)) {
        return;
    }
    const std::int32_t planes = massaged.Missions[index].NumAircraft();
    FUZZ_REQUIRE(planes >= 1 || planes == read.Missions[index].NumAircraft());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitPipelineInput(std::span(data, size));
    if (!input) {
        return 0;
    }
    ReferenceData reference;
    if (!ReadSetupText(ParseSetupFile, input->setupFile, kSetupFileName, reference.setup) ||
        !ReadSetupText(ParseMissionParameterFile, input->missionParameterFile,
                       kMissionParameterFileName, reference.setup)) {
        return 0;
    }
    Campaign campaign;
    try {
        reference.roster = ParseSquadronFile(input->squadronFile, kSquadronFileName);
        campaign = ParseMissionFile(input->missionFile, "fuzz.mis", input->values);
    } catch (const FileError& refusal) {
        fuzz::Refused(refusal);
        return 0;
    }
    fuzz::RequireWrittenAsRead(input->missionFile, campaign);

    const MassageRun first = Massage(campaign, reference, input->seed);
    const MassageRun second = Massage(campaign, reference, input->seed);
    FUZZ_REQUIRE(first.messages == second.messages && first.finished == second.finished);
    if (!first.finished) {
        return 0;  // a flight size out of range: nothing is reported or written
    }
    RequirePlayerFlightFlies(campaign, first.massaged);
    const auto written = SerializeMissionFile(first.massaged);
    FUZZ_REQUIRE(SerializeMissionFile(second.massaged) == written);

    test::StringOutput report;
    WriteMissionReport(report, first.massaged, reference);
    FUZZ_REQUIRE(!report.Text().empty());
    const Campaign reread = ParseMissionFile(written, "fuzz.mis", input->values);
    FUZZ_REQUIRE(SerializeMissionFile(reread) == written);
    return 0;
}
