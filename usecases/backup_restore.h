// Restore: a mission file's backup put back, the file it replaces kept as the new backup.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "massage/common/message_sink.h"

namespace tarvik {

// What a restore did, in the names the player reads.
struct RestoreResult {
    std::string missionFile;
    std::string backup;
    bool written = false;  // false in a dry run
    // Whether the backup now holds the file that the restore replaced.
    bool replacedKept = false;
    // Whether there was no mission file: the backup is then put back and stays as it is.
    bool missionFileMissing = false;
    // What the player should know of the write (SafeWriteResult::warnings).
    std::vector<std::string> warnings;
};

// Undoes the last write of a mission file: puts its backup's bytes back through the safe writer,
// with its lock, its check that the mission file is still as it was read and its keeping of the
// owner, and the replaced file becomes the new backup, so that a second restore swaps back. With
// no mission file, the backup's bytes become one, and the backup stays. A write of the mission
// file that was stopped half way is ended first (RecoverInterruptedWrite, with the record
// ownWrites), and what was found is told through told. Refused with a FileError, and nothing
// changed, when there is no backup, when the backup is no campaign mission file or larger than
// the largest one, or when it holds the mission file's own bytes. A dry run checks all of this,
// tells what it found of a stopped write, and writes nothing.
RestoreResult RestoreBackup(const std::filesystem::path& missionFile, bool dryRun,
                            MessageSink& told, const std::filesystem::path& ownWrites = {},
                            FileSystem& files = SystemFileSystem());

}  // namespace tarvik
