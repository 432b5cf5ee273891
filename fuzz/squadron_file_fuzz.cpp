// squadron.dat's fuzz target: any bytes are refused with a FileError or give at most 190 squadrons.
#include <cstddef>
#include <cstdint>
#include <span>

#include "files/error.h"
#include "fuzz_check.h"
#include "reference/squadron_file.h"
#include "reference/squadron_roster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    try {
        const SquadronRoster roster = ParseSquadronFile(std::span(data, size), "squadron.dat");
        FUZZ_REQUIRE(roster.Slots().size() <= static_cast<std::size_t>(kRosterRecords));
    } catch (const FileError& refusal) {
        fuzz::Refused(refusal);
    }
    return 0;
}
