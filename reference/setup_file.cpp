#include "campaign/error.h"
#include "reference/setup_tables.h"

namespace tarvik {

SetupTables ReadSetup(const std::filesystem::path&, const std::filesystem::path&) {
    throw Error("the setup file reader is not built yet");
}

}  // namespace tarvik
