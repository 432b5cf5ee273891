// Any text either is refused with a SetupError or fills the setup tables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reference/setup_error.h"
#include "reference/setup_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    SetupTables tables;
    try {
        ParseSetupFile(std::string(data, data + size), "Tarvik.ini", tables);
    } catch (const SetupError&) {
    }
    return 0;
}
