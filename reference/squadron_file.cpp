// The reader of squadron.dat: up to 190 records, each where the one before ends.
#include "reference/squadron_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "campaign/byte_cursor.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/name_lookup.h"
#include "reference/setup_error.h"
#include "reference/squadron_roster.h"

namespace tarvik {
namespace {

// One squadron record: the name, three 4-byte values of which the low 16 bits are taken, an
// unread 4-byte value, then count A with its 16-byte entries and count B with its 28-byte
// entries.
constexpr std::size_t kNameSize = 40;
constexpr std::size_t kNameCharacters = 39;  // the 40th byte is never part of the name
constexpr std::uint64_t kEntryASize = 16;
constexpr std::uint64_t kEntryBSize = 28;
// The simulator's roster is some tens of kilobytes; a file beyond this is no roster.
constexpr std::uint64_t kLargestFile = 16 << 20;

// The name's characters without its "*" padding. Some editors pad with zero bytes instead;
// the name ends at the first of them, so none can reach a report line.
std::string SquadronName(std::span<const std::uint8_t> nameBytes) {
    std::string name;
    for (const std::uint8_t byte : nameBytes.first(kNameCharacters)) {
        if (byte == '\0') {
            break;
        }
        if (byte != '*') {
            name.push_back(static_cast<char>(byte));
        }
    }
    return name;
}

// The bytes a count's entries take; a negative count counts as 0.
std::uint64_t EntryBytes(std::int32_t count, std::uint64_t entrySize) {
    return count < 0 ? 0 : entrySize * static_cast<std::uint64_t>(count);
}

// Reads the record at the cursor and moves past it.
SquadronSlot ReadSquadron(ByteCursor& cursor) {
    SquadronSlot slot;
    slot.SquadronName = SquadronName(cursor.Take(kNameSize, "the name"));
    slot.SquadronId = static_cast<std::int16_t>(cursor.Int32("SquadronId"));
    slot.secondValue = static_cast<std::int16_t>(cursor.Int32("the second value"));
    slot.Nation = static_cast<std::int16_t>(cursor.Int32("Nation"));
    cursor.Skip(4, "the unread value");
    cursor.Skip(EntryBytes(cursor.Int32("count A"), kEntryASize), "the list of count A");
    cursor.Skip(EntryBytes(cursor.Int32("count B"), kEntryBSize), "the list of count B");
    return slot;
}

// The ids of the records after the roster's, so that a check can tell a squadron there from
// one the file lacks. They are no part of the roster: a record cut short among them ends the
// list and refuses nothing.
std::vector<std::int16_t> IdsAfterRead(ByteCursor& cursor) {
    std::vector<std::int16_t> ids;
    try {
        while (!cursor.AtEnd()) {
            ids.push_back(ReadSquadron(cursor).SquadronId);
        }
    } catch (const FileError&) {
        // The whole records before it keep their ids.
    }
    return ids;
}

}  // namespace

SquadronRoster ParseSquadronFile(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    ByteCursor cursor(bytes, fileName);
    std::vector<SquadronSlot> slots;
    // A file that ends after a complete record gives a shorter roster; the records after the
    // 190th are not read into it.
    while (slots.size() < static_cast<std::size_t>(kRosterRecords) && !cursor.AtEnd()) {
        cursor.BeginRecord({"squadron record", static_cast<int>(slots.size()) + 1});
        slots.push_back(ReadSquadron(cursor));
    }
    return SquadronRoster(std::move(slots), IdsAfterRead(cursor));
}

SquadronRoster GetSquadInfo(const std::filesystem::path& squadronFile) {
    // A start-up failure, told with its number as those of the setup files are.
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    try {
        file = FindIgnoringCase(squadronFile);
        bytes = ReadFileBytes(file, kLargestFile);
    } catch (const FileError& error) {
        throw OpenFailure(file, error);
    }
    try {
        return ParseSquadronFile(bytes, DisplayName(file));
    } catch (const FileError& error) {
        throw SetupError(SetupErrorNumber::EndsEarly, error.what());
    }
}

}  // namespace tarvik
