// The companion file's fuzz target: any bytes are refused with a FileError or give a period 0-6.
#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/companion_file.h"
#include "files/error.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    try {
        const CampaignValues values = ParseCompanionFile(std::span(data, size), "fuzz.dat");
        FUZZ_REQUIRE(values.CampaignPeriod >= 0 && values.CampaignPeriod <= 6);
    } catch (const FileError& refusal) {
        fuzz::Refused(refusal);
    }
    return 0;
}
