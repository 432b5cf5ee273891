// A mission file met again after a write of it was stopped half way: that write ended, and told.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "campaign/mission_file.h"
#include "files/file_system.h"
#include "massage/common/message_sink.h"

namespace tarvik {

// Ends a write of missionFile that was stopped half way (Tarvik killed, the computer stopped), as
// its files beside missionFile tell it (FindInterruptedWrite): where the write had put the new
// file in place, the new file is kept and the previous one becomes the .bak; otherwise the
// previous file is left or put back as the mission file, and the new one removed. Like a write in
// place, it keeps the simulator's file as the .bak: a previous file that Tarvik wrote itself (as
// the record ownWrites has it) is removed instead, the .bak left as it is, and a finished write
// goes in the record. What it found and did is told through told, one message, and so is a name
// it could not remove; nothing when there is no such write. A failure is a FileError saying where
// the previous file is.
void RecoverInterruptedWrite(const std::filesystem::path& missionFile,
                             const std::filesystem::path& ownWrites, MessageSink& told,
                             FileSystem& files = SystemFileSystem());

// What a restore's dry run says of such a write, which it leaves as it is; nothing when there is
// none.
std::optional<std::string> InterruptedWriteFound(const std::filesystem::path& missionFile);

// The campaign of missionFile, read as ReadCampaign reads it once a write of it that was stopped
// half way is ended (RecoverInterruptedWrite): what the window's Open and every command that
// reads a campaign start from.
OpenedCampaign OpenMissionFile(const std::filesystem::path& missionFile,
                               const std::filesystem::path& ownWrites, MessageSink& told,
                               FileSystem& files = SystemFileSystem());

}  // namespace tarvik
