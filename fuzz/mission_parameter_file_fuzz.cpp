// Any text either is refused with a SetupError or fills the aircraft table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reference/setup_error.h"
#include "reference/setup_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    SetupTables tables;
    try {
        ParseMissionParameterFile(std::string(data, data + size), "Brenlow.txt", tables);
    } catch (const SetupError&) {
    }
    return 0;
}
