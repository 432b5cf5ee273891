#include "campaign/error.h"
#include "reference/squadron_roster.h"

namespace tarvik {

SquadronRoster GetSquadInfo(const std::filesystem::path&) {
    throw Error("the squadron file reader is not built yet");
}

SquadronRoster ParseSquadronFile(std::span<const std::uint8_t>, const std::string&) {
    throw Error("the squadron file reader is not built yet");
}

}  // namespace tarvik
