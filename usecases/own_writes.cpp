// Tarvik's own writes: their record, read and written within a bound, and the write back that
// keeps the simulator's file as the .bak.
#include "usecases/own_writes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/file_snapshot.h"
#include "files/line_end.h"
#include "files/system_file.h"
#include "files/user_settings.h"
#include "files/utf_text.h"
#include "usecases/campaign_file.h"
#include "usecases/own_text_file.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRecordName = "written-missions.txt";
constexpr std::string_view kHeading =
    "# The mission files Tarvik wrote whose .bak holds the simulator's file (the size and hash of "
    "the bytes written, then the file), so that a massage of one of them again keeps that .bak.";
// The last few dozen writes are enough to know a campaign massaged again, and the record never
// grows beyond what is read of it.
constexpr std::size_t kKeptWrites = 40;
constexpr std::uint64_t kLargestRecord = 1 << 16;

// A mission file as Tarvik wrote it.
struct OwnWrite {
    fs::path file{};  // absolute
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
};

// "<size> <hash in hex> <file>"; nothing for a line that is none (the heading).
std::optional<OwnWrite> ParseLine(std::string_view line) {
    const char* const end = line.data() + line.size();
    OwnWrite write;
    const auto [afterSize, sizeError] = std::from_chars(line.data(), end, write.size);
    if (sizeError != std::errc() || afterSize == end || *afterSize != ' ') {
        return std::nullopt;
    }
    const auto [afterHash, hashError] = std::from_chars(afterSize + 1, end, write.hash, 16);
    if (hashError != std::errc() || afterHash == end || *afterHash != ' ') {
        return std::nullopt;
    }
    try {
        write.file = PathFromUtf8(std::string_view(afterHash + 1, end));
    } catch (const fs::filesystem_error&) {
        return std::nullopt;  // no UTF-8, which Windows cannot take for a name
    }
    if (!write.file.is_absolute()) {
        return std::nullopt;
    }
    return write;
}

// The writes the record holds, oldest first; none when it cannot be read, and lines that are
// none are passed over.
std::vector<OwnWrite> ReadRecord(const fs::path& record) {
    std::vector<OwnWrite> writes;
    for (const std::string& line :
         OwnTextLines(record, kLargestRecord).value_or(std::vector<std::string>())) {
        if (auto write = ParseLine(line)) {
            writes.push_back(std::move(*write));
        }
    }
    return writes;
}

std::string LineOf(const OwnWrite& write) {
    std::array<char, 16> hash{};
    char* const hashEnd = std::to_chars(hash.data(), hash.data() + hash.size(), write.hash, 16).ptr;
    return std::to_string(write.size) + ' ' + std::string(hash.data(), hashEnd) + ' ' +
           DisplayName(write.file) + kPlatformLineEnd;
}

// The newest writes, as many as the record keeps and its bound takes, written safely.
void WriteRecord(const fs::path& record, std::span<const OwnWrite> writes, FileSystem& files) {
    const std::string heading = std::string(kHeading) + kPlatformLineEnd;
    std::vector<std::string> lines;
    std::uint64_t size = heading.size();
    for (auto write = writes.rbegin(); write != writes.rend() && lines.size() < kKeptWrites;
         ++write) {
        std::string line = LineOf(*write);
        size += line.size();
        if (size > kLargestRecord) {
            break;
        }
        lines.push_back(std::move(line));
    }
    std::string text = heading;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        text += *line;
    }
    WriteOwnText(record, text, files);
}

// Whether the mission file as read holds bytes that Tarvik wrote there.
bool WrittenByTarvik(std::span<const OwnWrite> writes, const SourceFile& source) {
    const FileSnapshot& read = source.snapshot;
    return read.hashed == read.size && std::ranges::any_of(writes, [&](const OwnWrite& write) {
               return write.size == read.size && write.hash == read.hash &&
                      NameSameFile(write.file, source.path);
           });
}

// Whether a plain file stands in the backup's place: a link or a folder there is no file the
// simulator wrote.
bool HoldsAFile(const fs::path& backup) {
    const std::optional<FileState> state = EntryStateAt(backup, DisplayName(backup));
    return state && state->kind == FileKind::File;
}

// The .bak of target that a write back over replaced (target's file as read) leaves as it is:
// where replaced is Tarvik's own and the .bak a plain file, which holds the simulator's file.
std::optional<fs::path> SimulatorsBackup(std::span<const OwnWrite> writes,
                                         const SourceFile& replaced, const fs::path& target) {
    if (!WrittenByTarvik(writes, replaced)) {
        return std::nullopt;
    }
    fs::path backup = BackupPathFor(target);
    return HoldsAFile(backup) ? std::optional(std::move(backup)) : std::nullopt;
}

// The record with the file written put last (its size and hash in written), or forgotten when
// none is given, as its .bak holds no simulator's file; written only when that changes it.
void Note(const fs::path& record, std::vector<OwnWrite> writes, const fs::path& target,
          std::optional<OwnWrite> written, FileSystem& files) {
    const std::size_t before = writes.size();
    std::erase_if(writes, [&](const OwnWrite& write) { return NameSameFile(write.file, target); });
    if (written) {
        // Spelled out, links and ".." followed, so that the record reads plainly.
        std::error_code error;
        written->file = fs::weakly_canonical(target, error);
        if (error) {
            throw FileError(DisplayName(record), FileAction::Write, error.message());
        }
        writes.push_back(std::move(*written));
    } else if (writes.size() == before) {
        return;
    }
    WriteRecord(record, writes, files);
}

OwnWrite WriteOf(const Campaign& campaign) {
    const std::vector<std::uint8_t> bytes = SerializeMissionFile(campaign);
    ContentHasher hasher;
    hasher.Add(bytes);
    return OwnWrite{.size = bytes.size(), .hash = hasher.Value()};
}

}  // namespace

fs::path OwnWritesRecordBeside(const fs::path& settingsFile) {
    return settingsFile.empty() ? fs::path() : settingsFile.parent_path() / kRecordName;
}

fs::path OwnWritesRecord() {
    return OwnWritesRecordBeside(SettingsFileLocation());
}

CampaignWriteBack WriteCampaignKeepingSimulatorFile(const OpenedCampaign& opened,
                                                    const fs::path& target, bool keepBackup,
                                                    const fs::path& record, FileSystem& files) {
    const std::vector<OwnWrite> writes =
        record.empty() ? std::vector<OwnWrite>() : ReadRecord(record);
    bool inPlace = false;
    bool replacesOwn = false;
    // The .bak, when the file replaced is Tarvik's own and the .bak the simulator's file.
    std::optional<fs::path> simulatorsBackup;
    try {
        inPlace = NameSameFile(target, opened.source.path);
        replacesOwn = inPlace && WrittenByTarvik(writes, opened.source);
        if (replacesOwn) {
            simulatorsBackup = SimulatorsBackup(writes, opened.source, target);
        }
    } catch (const FileError&) {
        // What cannot be looked at cannot be told apart: the write goes on as asked.
    }

    CampaignWriteBack result;
    result.written = WriteCampaignTo(opened, target, keepBackup && !simulatorsBackup, files);
    if (keepBackup) {
        result.simulatorFileKept = simulatorsBackup;
    }
    if (record.empty()) {
        return result;
    }
    // The file replaced, when not Tarvik's own, counts as the simulator's.
    const bool simulatorFileInBackup =
        simulatorsBackup || (inPlace && !replacesOwn && result.written.backup.has_value());
    try {
        Note(record, writes, target,
             simulatorFileInBackup ? std::optional(WriteOf(opened.campaign)) : std::nullopt, files);
    } catch (const FileError& error) {
        result.recordProblem =
            std::string(
                AllTheSame(error.what(), "the campaign was written", DisplayName(target)).what()) +
            ", but a further massage of it will take it for the simulator's file";
    }
    return result;
}

std::optional<fs::path> SimulatorsBackupOver(const fs::path& record, const SourceFile& replaced) {
    if (record.empty()) {
        return std::nullopt;
    }
    return SimulatorsBackup(ReadRecord(record), replaced, replaced.path);
}

void RecordOwnWrite(const fs::path& record, const SourceFile& written, FileSystem& files) {
    if (record.empty() || written.snapshot.hashed != written.snapshot.size) {
        return;
    }
    Note(record, ReadRecord(record), written.path,
         OwnWrite{.size = written.snapshot.size, .hash = written.snapshot.hash}, files);
}

}  // namespace tarvik
