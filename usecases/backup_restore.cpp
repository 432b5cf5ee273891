// Restore: a mission file's backup checked, then put back through the safe writer.
#include "usecases/backup_restore.h"

#include <vector>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/system_file.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

// Closed again before anything is written: Windows replaces no file that is open.
MissionFileRead ReadWhole(const fs::path& path, const std::string& shownAs) {
    SystemFile file = SystemFile::OpenToRead(path, shownAs);
    return ReadMissionFileBytes(file, path);
}

// The backup as read, which must be a campaign mission file to be worth putting back.
MissionFileRead CampaignInBackup(const fs::path& backup, const std::string& missionShown) {
    const std::string shownAs = DisplayName(backup);
    MissionFileRead read;
    try {
        read = ReadWhole(backup, shownAs);
    } catch (const ReadFailure& failure) {
        throw FileError(missionShown, FileAction::Restore,
                        "its backup " + shownAs + " " + failure.Problem());
    }
    try {
        // The companion values play no part in whether the records are whole.
        ParseMissionFile(read.bytes, shownAs, CampaignValues{});
    } catch (const FileError& error) {
        throw FileError(std::string(error.what()) + "; " + missionShown + " is left as it is");
    }
    return read;
}

}  // namespace

RestoreResult RestoreBackup(const fs::path& missionFile, bool dryRun, FileSystem& files) {
    RestoreResult result;
    result.missionFile = DisplayName(missionFile);
    const fs::path backup = BackupPathFor(missionFile);
    result.backup = DisplayName(backup);

    // The mission file is read first: a write that comes between this and the restore's own
    // changes it, and the restore is then refused.
    const MissionFileRead current = ReadWhole(missionFile, result.missionFile);
    const MissionFileRead restored = CampaignInBackup(backup, result.missionFile);
    if (restored.bytes == current.bytes) {
        throw FileError(result.missionFile + ": nothing to restore: its backup " + result.backup +
                        " holds the same bytes");
    }
    if (dryRun) {
        return result;
    }
    const SafeWriteResult written =
        WriteFileSafely(missionFile, restored.bytes,
                        SafeWriteOptions{.keepBackup = true,
                                         .forceToDisk = true,
                                         .unchangedSince = current.source.snapshot,
                                         .backupUnchangedSince = restored.source.snapshot},
                        files);
    result.written = true;
    result.replacedKept = written.backup.has_value();
    result.warnings = written.warnings;
    return result;
}

}  // namespace tarvik
