#include "reference/squadron_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "campaign/byte_packing.h"
#include "campaign/error.h"
#include "campaign/file_access.h"
#include "campaign/name_lookup.h"
#include "reference/squadron_roster.h"

namespace tarvik {
namespace {

// One squadron record: the name, three 4-byte values of which the low 16 bits are taken, an
// unread 4-byte value, then count A with its 16-byte entries and count B with its 28-byte
// entries.
constexpr std::size_t kNameSize = 40;
constexpr std::size_t kNameCharacters = 39;  // the 40th byte is never part of the name
constexpr std::size_t kSquadronIdOffset = 40;
constexpr std::size_t kSecondValueOffset = 44;
constexpr std::size_t kNationOffset = 48;
constexpr std::size_t kCountAOffset = 56;
constexpr std::size_t kFixedPartSize = 60;
constexpr std::uint64_t kEntryASize = 16;
constexpr std::uint64_t kEntryBSize = 28;

std::string SquadronName(std::span<const std::uint8_t> nameBytes) {
    std::string name;
    for (const std::uint8_t byte : nameBytes.first(kNameCharacters)) {
        if (byte != '*') {
            name.push_back(static_cast<char>(byte));
        }
    }
    return name;
}

std::uint64_t EntryCount(std::int32_t count) {
    return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

class SquadronReader {
  public:
    SquadronReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName) {}

    bool AtEnd() const { return position_ == bytes_.size(); }

    // Reads the record at the current position and moves past it.
    SquadronSlot Record(int recordNumber) {
        const std::uint64_t start = position_;
        if (start + kFixedPartSize > bytes_.size()) {
            Fail(recordNumber, "the file ends at byte " + std::to_string(bytes_.size()) +
                                   ", inside the record's first " + std::to_string(kFixedPartSize) +
                                   " bytes");
        }
        const auto record = bytes_.subspan(position_);
        SquadronSlot slot;
        slot.SquadronName = SquadronName(record.first(kNameSize));
        slot.SquadronId = LoadInt16(record, kSquadronIdOffset);
        slot.SecondValue = LoadInt16(record, kSecondValueOffset);
        slot.Nation = LoadInt16(record, kNationOffset);

        const std::int32_t countA = LoadInt32(record, kCountAOffset);
        const std::uint64_t countBOffset =
            start + kFixedPartSize + kEntryASize * EntryCount(countA);
        if (countBOffset + 4 > bytes_.size()) {
            Fail(recordNumber, "count A of " + std::to_string(countA) + " puts count B at byte " +
                                   std::to_string(countBOffset) + ", past the end of the file (" +
                                   std::to_string(bytes_.size()) + " bytes)");
        }
        const std::int32_t countB = LoadInt32(bytes_, static_cast<std::size_t>(countBOffset));
        const std::uint64_t end = countBOffset + 4 + kEntryBSize * EntryCount(countB);
        if (end > bytes_.size()) {
            Fail(recordNumber, "count B of " + std::to_string(countB) +
                                   " puts the record's end at byte " + std::to_string(end) +
                                   ", past the end of the file (" + std::to_string(bytes_.size()) +
                                   " bytes)");
        }
        position_ = static_cast<std::size_t>(end);
        return slot;
    }

  private:
    [[noreturn]] void Fail(int recordNumber, const std::string& problem) const {
        throw FileError(fileName_ + ": squadron record " + std::to_string(recordNumber) +
                        " from byte " + std::to_string(position_) + ": " + problem);
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
    std::size_t position_ = 0;
};

}  // namespace

SquadronRoster ParseSquadronFile(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    SquadronReader reader(bytes, fileName);
    std::vector<SquadronSlot> slots;
    // A file that ends after a complete record gives a shorter roster; anything after the
    // 190th record is not read.
    while (slots.size() < static_cast<std::size_t>(kRosterRecords) && !reader.AtEnd()) {
        slots.push_back(reader.Record(static_cast<int>(slots.size()) + 1));
    }
    return SquadronRoster(std::move(slots));
}

SquadronRoster GetSquadInfo(const std::filesystem::path& squadronFile) {
    const std::filesystem::path file = FindIgnoringCase(squadronFile);
    return ParseSquadronFile(ReadFileBytes(file), DisplayName(file));
}

}  // namespace tarvik
