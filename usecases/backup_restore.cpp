// Restore: a mission file's backup checked, then put back through the safe writer.
#include "usecases/backup_restore.h"

#include <vector>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/system_file.h"
#include "usecases/write_recovery.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

// Closed again before anything is written: Windows replaces no file that is open.
MissionFileRead ReadWhole(const fs::path& path, const std::string& shownAs) {
    SystemFile file = SystemFile::OpenToRead(path, shownAs);
    return ReadMissionFileBytes(file, path);
}

// The backup as read, all of it, which must be a campaign mission file to be worth putting back:
// one larger than the largest campaign is refused, not cut short.
MissionFileRead CampaignInBackup(const fs::path& backup, const std::string& missionShown) {
    const std::string shownAs = DisplayName(backup);
    MissionFileRead read;
    try {
        read = ReadWhole(backup, shownAs);
    } catch (const ReadFailure& failure) {
        throw FileError(missionShown, FileAction::Restore,
                        "its backup " + shownAs + " " + failure.Problem());
    }
    if (const auto problem = MissionSizeProblem(read.source.snapshot.size, shownAs)) {
        throw FileError(*problem + "; " + missionShown + " is left as it is");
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

RestoreResult RestoreBackup(const fs::path& missionFile, bool dryRun, MessageSink& told,
                            const fs::path& ownWrites, FileSystem& files) {
    RestoreResult result;
    result.missionFile = DisplayName(missionFile);
    const fs::path backup = BackupPathFor(missionFile);
    result.backup = DisplayName(backup);

    if (!dryRun) {
        RecoverInterruptedWrite(missionFile, ownWrites, told, files);
    } else if (const std::optional<std::string> found = InterruptedWriteFound(missionFile)) {
        told.Show(*found);
    }
    // With the backup alone left, it is put back; with neither, the mission file is missed.
    if (!files.StateAt(missionFile, result.missionFile) &&
        files.StateAt(backup, result.missionFile)) {
        const MissionFileRead restored = CampaignInBackup(backup, result.missionFile);
        result.missionFileMissing = true;
        if (!dryRun) {
            result.warnings = WriteFileSafely(missionFile, restored.bytes,
                                              SafeWriteOptions{.forceToDisk = true}, files)
                                  .warnings;
            result.written = true;
        }
        return result;
    }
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
