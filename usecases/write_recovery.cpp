// A mission file met again after a write of it was stopped half way: that write ended, and told.
#include "usecases/write_recovery.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/interrupted_write.h"
#include "files/safe_file_writer.h"
#include "files/system_file.h"
#include "usecases/own_writes.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

std::string NameOf(const fs::path& path) {
    return DisplayName(path.filename());
}

// The mission file's bytes as they are now, for the record of Tarvik's own writes.
SourceFile ReadAsMissionFile(const fs::path& file, const fs::path& missionFile) {
    SystemFile opened = SystemFile::OpenToRead(file, DisplayName(file));
    return ReadMissionFileBytes(opened, missionFile).source;
}

// Whether the previous file becomes the .bak: not where it is one Tarvik wrote itself and the
// .bak holds the simulator's file, which the write would have left as it was.
bool KeepsPrevious(const InterruptedWrite& write, const fs::path& missionFile,
                   const fs::path& ownWrites) {
    if (!write.previous) {
        return true;
    }
    try {
        return !SimulatorsBackupOver(ownWrites, ReadAsMissionFile(*write.previous, missionFile));
    } catch (const FileError&) {
        return true;  // what cannot be read is not told apart: it is kept
    }
}

// "<mission file>: Tarvik was stopped while it wrote this file, and has now finished the write:
// <what went where>; ...".
std::string ToldOf(const InterruptedWrite& write, bool keepPrevious, const std::string& shownAs) {
    const std::string target = NameOf(write.target);
    const std::string backup = NameOf(BackupPathFor(write.target));
    const bool settles =
        write.toTarget || write.previous || !write.secondNames.empty() || !write.newFiles.empty();
    std::vector<std::string> done;
    if (write.toTarget) {
        done.push_back(NameOf(*write.toTarget) +
                       (write.toTargetIsNew ? ", the new file, is now " + target
                                            : ", the previous file, is " + target + " again"));
    } else if (settles) {
        done.push_back(target + (write.Finishes() ? " holds the new file" : " is as it was"));
    }
    if (write.previous) {
        done.push_back(NameOf(*write.previous) + ", the previous file, " +
                       (keepPrevious ? "is now " + backup
                                     : "has been removed, as it was one that Tarvik wrote: " +
                                           backup + " still holds the simulator's file"));
    }
    for (const fs::path& name : write.secondNames) {
        done.push_back(NameOf(name) + ", a second name of " + target + ", has been removed");
    }
    for (const fs::path& name : write.newFiles) {
        done.push_back(NameOf(name) + ", a new file that is not in place, has been removed");
    }
    for (const fs::path& name : write.leftAlone) {
        done.push_back(NameOf(name) +
                       " is left as it is, as Tarvik cannot tell which file it is: " +
                       "rename it to " + target + " or " + backup + " if you want to keep it");
    }
    std::string told = shownAs + ": Tarvik was stopped while it wrote this file, and " +
                       (!settles           ? "left files beside it: "
                        : write.Finishes() ? "has now finished the write: "
                                           : "has now undone the write: ");
    for (std::size_t i = 0; i < done.size(); ++i) {
        told += (i == 0 ? "" : "; ") + done[i];
    }
    return told;
}

}  // namespace

void RecoverInterruptedWrite(const fs::path& missionFile, const fs::path& ownWrites,
                             MessageSink& told, FileSystem& files) {
    std::optional<InterruptedWrite> write = FindInterruptedWrite(missionFile, files);
    if (!write) {
        return;
    }
    const std::string shownAs = DisplayName(missionFile);
    const bool keepPrevious = KeepsPrevious(*write, missionFile, ownWrites);
    const std::vector<std::string> warnings =
        SettleInterruptedWrite(*write, keepPrevious, shownAs, files);
    told.Show(ToldOf(*write, keepPrevious, shownAs));
    for (const std::string& warning : warnings) {
        told.Show(warning);
    }
    if (!write->Finishes() || ownWrites.empty()) {
        return;
    }
    // The new file is Tarvik's own, and the .bak holds the simulator's file, as after any write.
    try {
        RecordOwnWrite(ownWrites, ReadAsMissionFile(write->target, missionFile), files);
    } catch (const FileError& error) {
        told.Show(std::string(error.what()) + "; a further massage of " + shownAs +
                  " will take it for the simulator's file");
    }
}

std::optional<std::string> InterruptedWriteFound(const fs::path& missionFile) {
    const std::optional<InterruptedWrite> write = FindInterruptedWrite(missionFile);
    if (!write) {
        return std::nullopt;
    }
    std::vector<fs::path> names = write->leftAlone;
    for (const auto* some : {&write->secondNames, &write->newFiles}) {
        names.insert(names.end(), some->begin(), some->end());
    }
    for (const auto& one : {write->toTarget, write->previous}) {
        if (one) {
            names.push_back(*one);
        }
    }
    std::ranges::sort(names);
    std::string found = DisplayName(missionFile) +
                        ": Tarvik was stopped while it wrote this file, and left beside it ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        found += (i == 0 ? "" : ", ") + NameOf(names[i]);
    }
    return found + ", which a restore first finishes or undoes where it can tell how";
}

OpenedCampaign OpenMissionFile(const fs::path& missionFile, const fs::path& ownWrites,
                               MessageSink& told, FileSystem& files) {
    RecoverInterruptedWrite(missionFile, ownWrites, told, files);
    return ReadCampaign(missionFile);
}

}  // namespace tarvik
