// The mission file's fuzz target: any bytes are refused, or read, written back and read again.
// A campaign read and written back unchanged gives the same bytes up to the end of its last
// record, and reads again as the same campaign; any other input is refused with a FileError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    const std::span<const std::uint8_t> bytes(data, size);
    Campaign campaign;
    try {
        campaign = ParseMissionFile(bytes, "fuzz.mis", CampaignValues{});
    } catch (const FileError& refusal) {
        fuzz::Refused(refusal);
        return 0;
    }
    fuzz::RequireWrittenAsRead(bytes, campaign);
    const auto written = SerializeMissionFile(campaign);
    FUZZ_REQUIRE(ParseMissionFile(written, "fuzz.mis", CampaignValues{}) == campaign);
    return 0;
}
