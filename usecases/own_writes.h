// Tarvik's own writes told from the simulator's files, so that a .bak keeps the simulator's file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "campaign/mission_file.h"
#include "files/file_system.h"
#include "files/safe_file_writer.h"

namespace tarvik {

// Tarvik's record of the mission files it wrote whose .bak holds the simulator's file, each by
// its path and the size and hash of the bytes written: a small text beside its settings file.
// Empty when there is no settings file.
std::filesystem::path OwnWritesRecordBeside(const std::filesystem::path& settingsFile);
// The same beside the user's own settings file where the system keeps it (SettingsFileLocation).
std::filesystem::path OwnWritesRecord();

// What a write of a massaged campaign did.
struct CampaignWriteBack {
    SafeWriteResult written;
    // The .bak that was left as it was, holding the simulator's file, because the file replaced
    // was one Tarvik had written; none when the write did as asked with the file it replaced.
    std::optional<std::filesystem::path> simulatorFileKept;
    // Why the record could not take the file written, said as a warning; empty when it did.
    std::string recordProblem;
};

// Writes the massaged campaign to target as WriteCampaignTo does, but keeps the simulator's file
// however often the player massages it: a write back over a mission file that Tarvik wrote
// itself, its bytes unchanged since (as the record has them), with a plain file as its .bak,
// leaves that .bak as it is instead of keeping the file replaced. Afterwards the record holds
// the file written when its .bak holds the simulator's file, and forgets it otherwise; a record
// that cannot be written takes nothing from the write (recordProblem). Without a record (empty),
// or with one that cannot be read, every mission file counts as the simulator's.
CampaignWriteBack WriteCampaignKeepingSimulatorFile(const OpenedCampaign& opened,
                                                    const std::filesystem::path& target,
                                                    bool keepBackup,
                                                    const std::filesystem::path& record,
                                                    FileSystem& files = SystemFileSystem());

// The .bak that a write back over replaced (the mission file replaced.path as read, its bytes
// whole) leaves as it is, as WriteCampaignKeepingSimulatorFile does: where replaced is one Tarvik
// wrote, as the record has it, and the .bak a plain file. Nothing otherwise, or without a record.
std::optional<std::filesystem::path> SimulatorsBackupOver(const std::filesystem::path& record,
                                                          const SourceFile& replaced);

// Puts the mission file, its bytes read whole, in the record as one Tarvik wrote whose .bak holds
// the simulator's file (a write that was stopped half way and finished later); nothing without a
// record. A record that cannot be written is a FileError.
void RecordOwnWrite(const std::filesystem::path& record, const SourceFile& written,
                    FileSystem& files = SystemFileSystem());

}  // namespace tarvik
