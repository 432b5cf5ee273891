// The squadron roster's lookups, the last matching slot winning.
#include "reference/squadron_roster.h"

#include <algorithm>
#include <limits>

namespace tarvik {

SquadronRoster::SquadronRoster(std::vector<SquadronSlot> slots,
                               std::vector<std::int16_t> idsAfterRead)
    : slots_(std::move(slots)), idsAfterRead_(std::move(idsAfterRead)) {}

// The loop runs on after a match, so a later slot with the same id replaces the nation found
// earlier. GetSquadName does likewise, which keeps name and nation from the same slot.
std::optional<std::int16_t> SquadronRoster::GetNation(std::int16_t squadronId) const {
    std::optional<std::int16_t> nation;
    for (const SquadronSlot& slot : slots_) {
        if (slot.SquadronId == squadronId) {
            nation = slot.Nation;
        }
    }
    return nation;
}

std::int16_t SquadronRoster::NationOrZero(std::int32_t squadronId) const {
    // An id beyond 16 bits matches no slot; it must not wrap onto one that does.
    if (squadronId < std::numeric_limits<std::int16_t>::min() ||
        squadronId > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    // A result of 0 can also be a listed squadron of nation 0; Lists tells the two apart.
    return GetNation(static_cast<std::int16_t>(squadronId)).value_or(0);
}

// Compares at the full 32 bits, so 65541 does not match a slot with id 5, as it would if cut to 16
// bits.
bool SquadronRoster::Lists(std::int32_t squadronId) const {
    return std::any_of(slots_.begin(), slots_.end(), [squadronId](const SquadronSlot& slot) {
        return slot.SquadronId == squadronId;
    });
}

bool SquadronRoster::StandsAfterRead(std::int32_t squadronId) const {
    return std::find(idsAfterRead_.begin(), idsAfterRead_.end(), squadronId) != idsAfterRead_.end();
}

// An empty name in the matching slot is returned as it is; "Unknown" is left only when no slot
// matches.
std::string SquadronRoster::GetSquadName(std::int32_t squadronId) const {
    std::string name = "Unknown";
    for (const SquadronSlot& slot : slots_) {
        if (slot.SquadronId == squadronId) {
            name = slot.SquadronName;
        }
    }
    return name;
}

}  // namespace tarvik
