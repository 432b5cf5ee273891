// Any bytes either are refused with a FileError or read into a campaign that writes back
// and reads again as the same campaign.
#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/error.h"
#include "campaign/mission_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    try {
        const Campaign campaign =
            ParseMissionFile(std::span(data, size), "fuzz.mis", CampaignValues{});
        const auto written = SerializeMissionFile(campaign);
        FUZZ_REQUIRE(ParseMissionFile(written, "fuzz.mis", CampaignValues{}) == campaign);
    } catch (const FileError&) {
    }
    return 0;
}
