// A safe write that was stopped half way: what its files beside the target hold, and its end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_system.h"
#include "files/system_file.h"

namespace tarvik {

// A safe write to target that was stopped before it was done (killed, or the computer stopped),
// as the names it left beside target tell it, and how it is finished or undone. The writer's
// names are target's own with ".tarvik-" and eight hex digits: the new file, which a replace
// that keeps the replaced file (kReplacedSuffix) gives that suffix for the file it replaced;
// an undo that puts the previous file back the same way gives the new file a second suffix.
// Nothing else is Tarvik's: no other name, and no link or folder by one of these names.
struct InterruptedWrite {
    std::filesystem::path target;  // behind links, where the writer wrote
    // The file that takes the target's name, which has none (or an empty file that the writer
    // made to hold it): the new file, when its replace was between its two renames, or the
    // previous file, when that was being put back.
    std::optional<std::filesystem::path> toTarget{};
    bool toTargetIsNew = false;
    // The file the new one replaced, once the new one has the target's name: it becomes the
    // backup, as the write would have named it (or goes, when the caller says the backup is to
    // be left as it is).
    std::optional<std::filesystem::path> previous{};
    // Removed: other names of the target's file (the writer's link), and new files that never
    // had the target's name or were taken from it again.
    std::vector<std::filesystem::path> secondNames{};
    std::vector<std::filesystem::path> newFiles{};
    // Tarvik's names whose part in a write cannot be told (more than one previous file, a new
    // file and no previous one where the target has no file): left as they are.
    std::vector<std::filesystem::path> leftAlone{};
    // Every file of it by its name, the target's too, held (locked) until the write is ended
    // (SettleInterruptedWrite lets them go): no other Tarvik writes them meanwhile.
    std::vector<std::pair<std::filesystem::path, SystemFile>> held{};

    // Whether the write had put the new file in the target's place, and is finished; else it is
    // undone, the target left or put back as it was.
    bool Finishes() const { return toTarget ? toTargetIsNew : previous.has_value(); }
};

// The interrupted write whose names lie beside target, or nothing: where there are none, and
// while another Tarvik holds a lock on the target or on one of them (a write whose commit is
// under way), or has marked the target as one it is writing (SystemFile::WriteUnderWay).
// Its files stay held while the write is (InterruptedWrite::held).
std::optional<InterruptedWrite> FindInterruptedWrite(const std::filesystem::path& target,
                                                     FileSystem& files = SystemFileSystem());

// Finishes or undoes the write, as safely as the writer itself: a name is given only where no
// entry has it (the writer's empty file excepted), and the backup is named as a write names it
// (NameAsBackup), or, when keepPrevious is false, left as it is and the previous file removed.
// A failure is a FileError for target's shownAs saying where the previous file is left:
// WrittenThenFailed once the new file has the target's name, LeftHalfWay before. A name that
// cannot be removed is told in the warnings returned.
std::vector<std::string> SettleInterruptedWrite(InterruptedWrite& write, bool keepPrevious,
                                                const std::string& shownAs,
                                                FileSystem& files = SystemFileSystem());

}  // namespace tarvik
