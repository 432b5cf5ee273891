/*
 * Answers questions about a squadron by scanning the slots for its id. Lists may stop at the first
 * match, while the nation and name lookups run to the end so that a later duplicate overrides an
 * earlier one.
 */
#include "reference/squadron_roster.h"

#include <algorithm>
#include <limits>

namespace tarvik {

SquadronRoster::SquadronRoster(std::vector<SquadronSlot> slots) : slots_(std::move(slots)) {}

void SquadronRoster::GetNation(std::int16_t squadID, std::int16_t& nation) const {
    for (const SquadronSlot& slot : slots_) {
        if (slot.SquadronId == squadID) {
            // No break here: with the same id in slots 3 and 90, the nation of slot 90 remains.
            nation = slot.Nation;
        }
    }
}

std::int16_t SquadronRoster::NationOrZero(std::int32_t squadID) const {
    std::int16_t nation = 0;
    // An id beyond 16 bits matches no slot; it must not wrap onto one that does.
    if (squadID >= std::numeric_limits<std::int16_t>::min() &&
        squadID <= std::numeric_limits<std::int16_t>::max()) {
        // The cast is exact within this range; without the test, 65548 would wrap to 12.
        GetNation(static_cast<std::int16_t>(squadID), nation);
    }
    return nation;
}

bool SquadronRoster::Lists(std::int32_t squadID) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [squadID](const SquadronSlot& slot) { return slot.SquadronId == squadID; });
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
