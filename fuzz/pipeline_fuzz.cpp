// The whole job on a fuzzed campaign: read it, massage it with a seed taken from the input,
// report it, write it, and read the written file back: it must give the same bytes again.
// Input: 4 bytes of seed, 1 byte of front direction, 1 byte of the Offensive Patrol switch,
// then the mission file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/byte_packing.h"
#include "campaign/error.h"
#include "campaign/mission_file.h"
#include "fuzz_check.h"
#include "massage/balancing/plane_count_error.h"
#include "massage/massage_sequence.h"
#include "report/mission_report.h"
#include "support/discarding_sink.h"
#include "support/full_reference.h"
#include "support/string_output.h"

namespace {

using namespace tarvik;

constexpr std::size_t kPrefixSize = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ReferenceData reference = testing::FullReference();
    if (size < kPrefixSize) {
        return 0;
    }
    const std::span<const std::uint8_t> input(data, size);
    CampaignValues values;
    values.CampaignDate = kPeriodOrigin + 700;
    values.CampaignPeriod = 3;
    values.FrontDirection = static_cast<std::int16_t>(input[4] % 6);
    values.NoOffensivePatrols = static_cast<std::int16_t>(input[5] & 1);
    Campaign campaign;
    try {
        campaign = ParseMissionFile(input.subspan(kPrefixSize), "fuzz.mis", values);
    } catch (const FileError&) {
        return 0;
    }
    SeededRandomSequence random(static_cast<std::uint32_t>(LoadInt32(input, 0)));
    testing::DiscardingSink sink;
    try {
        RunMassage(campaign, reference, random, sink);
    } catch (const PlaneCountError&) {
        return 0;
    }
    testing::StringOutput report;
    WriteMissionReport(report, campaign, reference);
    FUZZ_REQUIRE(!report.Text().empty());
    const auto written = SerializeMissionFile(campaign);
    const Campaign reread = ParseMissionFile(written, "fuzz.mis", values);
    FUZZ_REQUIRE(SerializeMissionFile(reread) == written);
    return 0;
}
