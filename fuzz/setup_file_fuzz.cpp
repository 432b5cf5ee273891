// Tarvik.ini's fuzz target: any text fills the setup tables within their sizes or is refused.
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
        ParseSetupFile(std::string(data, data + size), "Tarvik.ini", tables);
    } catch (const SetupError& error) {
        fuzz::Refused(error);
        fuzz::RequireSetupRefusal(error, "Tarvik.ini");
        return 0;
    }
    fuzz::RequireSetupWithinSizes(tables);
    return 0;
}
