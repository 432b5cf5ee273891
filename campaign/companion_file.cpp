// The companion data file: its name, its values read at their offsets, the period of its date.
#include "campaign/companion_file.h"

#include <array>
#include <string_view>

#include "campaign/byte_cursor.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/name_lookup.h"

namespace tarvik {
namespace {

constexpr std::uint64_t kCampaignDateOffset = 3200;
constexpr std::uint64_t kNoOffensivePatrolsOffset = 3216;
constexpr std::uint64_t kFirstListCountOffset = 3343;
constexpr std::uint64_t kFirstListStart = 3347;
constexpr std::uint64_t kListEntrySize = 16;
// FrontDirection stands 29 bytes after the end of the second list.
constexpr std::uint64_t kFrontDirectionAfterSecondList = 29;

// The furthest byte the reader reads: after the largest counts (15 bits each), the front
// direction. A larger file is none of the simulator's, and is not read at all.
constexpr std::uint64_t kCountLimit = 32767;
constexpr std::uint64_t kFurthestByte = kFirstListStart + kListEntrySize * kCountLimit + 4 +
                                        kListEntrySize * kCountLimit +
                                        kFrontDirectionAfterSecondList + 2;

constexpr std::array<std::int32_t, 6> kPeriodThresholds{366, 549, 732, 921, 1104, 1287};

// What a failure asks the player: a file too short or with a negative count is most often
// another file that took the companion file's name.
constexpr const char* kIsItTheCompanion = "is it the campaign's companion file?";

// A count of list entries: the low 16 bits of its 4 bytes, never negative.
std::uint64_t ReadCount(ByteCursor& cursor, std::uint64_t offset, const std::string& fileName,
                        const char* what) {
    cursor.MoveTo(offset);
    const std::int16_t count = cursor.Int16(what);
    if (count < 0) {
        throw FileError(fileName + ": the campaign values cannot be found (" + what + " at byte " +
                        std::to_string(offset) + " is " + std::to_string(count) + "; " +
                        kIsItTheCompanion + ")");
    }
    return static_cast<std::uint64_t>(count);
}

bool IsUtf8Continuation(char8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The name a backup adds to the file it keeps.
constexpr std::u8string_view kBackupSuffix = u8".bak";

// Whether text ends in ".bak", in any case of its letters.
bool EndsInBackupSuffix(std::u8string_view text) {
    return text.size() > kBackupSuffix.size() &&
           SameIgnoringAsciiCase(text.substr(text.size() - kBackupSuffix.size()), kBackupSuffix);
}

}  // namespace

std::filesystem::path CompanionFilePath(const std::filesystem::path& missionFilePath) {
    // Cut as UTF-8 on every platform, so a letter of several bytes is one character.
    std::u8string text = missionFilePath.u8string();
    // A backup (campgn01.mis.bak) belongs to the companion file of the mission file it keeps.
    if (EndsInBackupSuffix(text)) {
        text.resize(text.size() - kBackupSuffix.size());
    }
    for (int cut = 0; cut < 3 && !text.empty(); ++cut) {
        while (!text.empty() && IsUtf8Continuation(text.back())) {
            text.pop_back();
        }
        if (!text.empty()) {
            text.pop_back();
        }
    }
    return std::filesystem::path(text + u8"dat");
}

std::int16_t CampaignPeriodFor(std::int32_t campaignDate) {
    const std::int64_t days = std::int64_t{campaignDate} - kPeriodOrigin;
    std::int16_t period = 0;
    for (const std::int32_t threshold : kPeriodThresholds) {
        if (days >= threshold) {
            ++period;
        }
    }
    return period;
}

CampaignValues ParseCompanionFile(std::span<const std::uint8_t> bytes,
                                  const std::string& fileName) {
    ByteCursor cursor(bytes, fileName, kIsItTheCompanion);
    cursor.BeginRecord("the campaign values");
    CampaignValues values;
    cursor.MoveTo(kCampaignDateOffset);
    values.CampaignDate = cursor.Int32("the campaign date");
    cursor.MoveTo(kNoOffensivePatrolsOffset);
    values.NoOffensivePatrols = cursor.Int16("the Offensive Patrol switch");
    const std::uint64_t firstCount =
        ReadCount(cursor, kFirstListCountOffset, fileName, "the count of the first list");
    const std::uint64_t secondCountOffset = kFirstListStart + kListEntrySize * firstCount;
    const std::uint64_t secondCount =
        ReadCount(cursor, secondCountOffset, fileName, "the count of the second list");
    const std::uint64_t secondListEnd = secondCountOffset + 4 + kListEntrySize * secondCount;
    cursor.MoveTo(secondListEnd + kFrontDirectionAfterSecondList);
    values.FrontDirection = cursor.Int16("the front direction");
    values.CampaignPeriod = CampaignPeriodFor(values.CampaignDate);
    return values;
}

CampaignValues ReadCompanionFile(const std::filesystem::path& companionFilePath) {
    return ParseCompanionFile(ReadFileBytes(companionFilePath, kFurthestByte),
                              DisplayName(companionFilePath));
}

}  // namespace tarvik
