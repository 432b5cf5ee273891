// The squadron roster of squadron.dat, and its lookups GetNation and GetSquadName.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

inline constexpr int kRosterRecords = 190;

struct SquadronSlot {
    std::int16_t SquadronId = 0;
    std::int16_t secondValue = 0;  // read and kept; nothing uses it
    std::int16_t Nation = 0;
    std::string SquadronName;  // bytes of the file's code page, passed through unchanged
};

// The squadrons of squadron.dat, in file order; lookups search only the records read, and the
// last matching slot wins.
class SquadronRoster {
  public:
    SquadronRoster() = default;
    // The slots of the records read, and the ids of the records that stand after them in the
    // file, which no lookup searches.
    explicit SquadronRoster(std::vector<SquadronSlot> slots,
                            std::vector<std::int16_t> idsAfterRead = {});

    // The squadron's nation; none when no slot matches.
    std::optional<std::int16_t> GetNation(std::int16_t squadronId) const;
    // The squadron's nation, or 0 when the roster does not list it.
    std::int16_t NationOrZero(std::int32_t squadronId) const;
    // Whether a slot holds the squadron.
    bool Lists(std::int32_t squadronId) const;
    // Whether the file holds the squadron in a record after those read.
    bool StandsAfterRead(std::int32_t squadronId) const;
    // The squadron's name, or "Unknown".
    std::string GetSquadName(std::int32_t squadronId) const;

    const std::vector<SquadronSlot>& Slots() const { return slots_; }

  private:
    std::vector<SquadronSlot> slots_;
    std::vector<std::int16_t> idsAfterRead_;
};

}  // namespace tarvik
