#include "campaign/companion_file.h"

#include <array>
#include <string_view>

#include "campaign/byte_packing.h"
#include "campaign/error.h"
#include "campaign/file_access.h"
#include "campaign/name_lookup.h"

namespace tarvik {
namespace {

constexpr std::size_t kCampaignDateOffset = 3200;
constexpr std::size_t kNoOffensivePatrolsOffset = 3216;
constexpr std::size_t kFirstListCountOffset = 3343;
constexpr std::size_t kFirstListStart = 3347;
constexpr std::size_t kListEntrySize = 16;
// FrontDirection stands 29 bytes after the end of the second list.
constexpr std::size_t kFrontDirectionAfterSecondList = 29;

constexpr std::array<std::int32_t, 6> kPeriodThresholds{366, 549, 732, 921, 1104, 1287};

class CompanionReader {
  public:
    CompanionReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName) {}

    std::int32_t Int32(std::size_t offset, const char* what) const {
        Require(offset, 4, what);
        return LoadInt32(bytes_, offset);
    }
    std::int16_t Int16(std::size_t offset, const char* what) const {
        Require(offset, 2, what);
        return LoadInt16(bytes_, offset);
    }
    std::int16_t Count(std::size_t offset, const char* what) const {
        const std::int16_t count = Int16(offset, what);
        if (count < 0) {
            throw FileError(fileName_ + ": " + what + " at byte " + std::to_string(offset) +
                            " is negative (" + std::to_string(count) + ")");
        }
        return count;
    }

  private:
    void Require(std::size_t offset, std::size_t width, const char* what) const {
        if (offset + width > bytes_.size()) {
            throw FileError(fileName_ + ": " + what + " at byte " + std::to_string(offset) +
                            " lies beyond the end of the file (" + std::to_string(bytes_.size()) +
                            " bytes)");
        }
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
};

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

std::int16_t CampaignPeriodFor(std::int32_t CampaignDate) {
    const std::int64_t days = std::int64_t{CampaignDate} - kPeriodOrigin;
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
    const CompanionReader reader(bytes, fileName);
    CampaignValues values;
    values.CampaignDate = reader.Int32(kCampaignDateOffset, "the campaign date");
    values.NoOffensivePatrols =
        reader.Int16(kNoOffensivePatrolsOffset, "the Offensive Patrol switch");
    const std::size_t firstCount = static_cast<std::size_t>(
        reader.Count(kFirstListCountOffset, "the count of the first list"));
    const std::size_t secondCountOffset = kFirstListStart + kListEntrySize * firstCount;
    const std::size_t secondCount =
        static_cast<std::size_t>(reader.Count(secondCountOffset, "the count of the second list"));
    const std::size_t secondListEnd = secondCountOffset + 4 + kListEntrySize * secondCount;
    values.FrontDirection =
        reader.Int16(secondListEnd + kFrontDirectionAfterSecondList, "the front direction");
    values.CampaignPeriod = CampaignPeriodFor(values.CampaignDate);
    return values;
}

CampaignValues ReadCompanionFile(const std::filesystem::path& companionFilePath) {
    return ParseCompanionFile(ReadFileBytes(companionFilePath), DisplayName(companionFilePath));
}

}  // namespace tarvik
