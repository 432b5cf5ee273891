// Brenlow.txt's fuzz target: any text fills the aircraft table or is refused as the setup is.
// A refusal is an "Error # " message naming the file and the line; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "reference/setup_error.h"
#include "reference/setup_file.h"
#include "reference/setup_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvik;
    SetupTables tables;
    try {
        ParseMissionParameterFile(std::string(data, data + size), "Brenlow.txt", tables);
    } catch (const SetupError& error) {
        fuzz::Refused(error);
        fuzz::RequireSetupRefusal(error, "Brenlow.txt");
    }
    return 0;
}
