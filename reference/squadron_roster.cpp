#include "reference/squadron_roster.h"

namespace tarvik {

SquadronRoster::SquadronRoster(std::vector<SquadronSlot> slots) : slots_(std::move(slots)) {}

void SquadronRoster::GetNation(std::int16_t squadID, std::int16_t& nation) const {
    for (const SquadronSlot& slot : slots_) {
        if (slot.SquadronId == squadID) {
            nation = slot.Nation;
        }
    }
}

std::int16_t SquadronRoster::NationOrZero(std::int32_t squadID) const {
    std::int16_t nation = 0;
    for (const SquadronSlot& slot : slots_) {
        if (slot.SquadronId == squadID) {
            nation = slot.Nation;
        }
    }
    return nation;
}

std::string SquadronRoster::GetSquadName(std::int32_t squadID) const {
    std::string name = "Unknown";
    for (const SquadronSlot& slot : slots_) {
        if (slot.SquadronId == squadID) {
            name = slot.SquadronName;
        }
    }
    return name;
}

}  // namespace tarvik
