// A safe write that was stopped half way: its names beside the target told apart, and its end.
#include "files/interrupted_write.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/system_file.h"

namespace tarvik {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOwnMark = ".tarvik-";
constexpr std::size_t kSuffixDigits = 8;
// The new file (0), the file it replaced (1), and the new file again, taken from the target's
// name by an undo that kept it as a replace keeps a file (2).
constexpr int kDeepestReplaced = 2;
constexpr const char* kMadeMeanwhile = "another program made a file of that name meanwhile";

// One of the writer's names beside the target, and the file it names.
struct Leftover {
    fs::path path;
    std::string digits;
    int depth = 0;  // how often kReplacedSuffix follows the digits
    FileState state;
};

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The digits and depth of name when it is one the writer gives a file of target's; nothing for
// any other name.
std::optional<std::pair<std::string, int>> WritersName(std::string_view name,
                                                       std::string_view targetName) {
    if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kOwnMark)) {
        return std::nullopt;
    }
    name.remove_prefix(targetName.size() + kOwnMark.size());
    if (name.size() < kSuffixDigits ||
        !std::all_of(name.begin(), name.begin() + kSuffixDigits, IsLowerHex)) {
        return std::nullopt;
    }
    std::string digits(name.substr(0, kSuffixDigits));
    name.remove_prefix(kSuffixDigits);
    int depth = 0;
    while (depth < kDeepestReplaced && name.starts_with(kReplacedSuffix)) {
        name.remove_prefix(std::string_view(kReplacedSuffix).size());
        ++depth;
    }
    if (!name.empty()) {
        return std::nullopt;
    }
    return std::pair{std::move(digits), depth};
}

// The plain files beside target that have the writer's names; a folder that cannot be listed
// holds none that Tarvik could settle.
std::vector<Leftover> LeftoversBeside(const fs::path& target, const std::string& shownAs,
                                      FileSystem& files) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = DisplayName(target.filename());
    std::vector<Leftover> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto own = WritersName(DisplayName(entry->path().filename()), targetName);
        if (!own) {
            continue;
        }
        const fs::path path = target.parent_path() / entry->path().filename();
        const std::optional<FileState> state = files.EntryStateAt(path, shownAs);
        if (state && state->kind == FileKind::File) {
            found.push_back(Leftover{
                .path = path, .digits = own->first, .depth = own->second, .state = *state});
        }
    }
    std::ranges::sort(found, {}, &Leftover::path);
    return found;
}

// Whether another Tarvik has marked one of the files as one it is writing (SystemFile::
// WriteUnderWay): a writer marks the file it replaces, under whichever name it has, from before
// it makes its new file to the end. Only looked at, so that no writer waits for the look. A file
// that cannot be opened counts as marked (on Windows, a new file being filled).
bool AnyMarked(const std::vector<fs::path>& names, const std::string& shownAs, FileSystem& files) {
    try {
        return std::ranges::any_of(names, [&](const fs::path& name) {
            std::optional<SystemFile> file = files.OpenToReplace(name, shownAs);
            return file && file->WriteUnderWay();
        });
    } catch (const FileError&) {
        return true;
    }
}

// Each file locked, by its name; nothing when another Tarvik is writing one of them: its write
// is under way, not stopped. All are held until the write is ended, so that no write goes on
// meanwhile. Where files are marked (AnyMarked), no live writer's file is locked here, not even
// for a moment; on Windows, where they are not, a writer's lock shows it.
std::optional<std::vector<std::pair<fs::path, SystemFile>>> HoldAll(
    const fs::path& target, const std::vector<Leftover>& leftovers, const std::string& shownAs,
    FileSystem& files) {
    // The target last: a writer locks the file it took aside before it locks its new file at the
    // target's name, and one that met this look's lock there would wait before it tried again.
    std::vector<fs::path> names;
    for (const Leftover& leftover : leftovers) {
        names.push_back(leftover.path);
    }
    names.push_back(target);
    if (AnyMarked(names, shownAs, files)) {
        return std::nullopt;
    }
    std::vector<std::pair<fs::path, SystemFile>> held;
    try {
        for (const fs::path& name : names) {
            std::optional<SystemFile> file = files.OpenToReplace(name, shownAs);
            if (!file && name == target) {
                continue;
            }
            // One gone since the folder was listed: something is at work.
            if (!file) {
                return std::nullopt;
            }
            // A second name of a file locked already (the writer's link) is locked with it.
            const FileState state = file->State();
            const bool lockedAlready = std::ranges::any_of(
                held, [&](const auto& other) { return SameFile(other.second.State(), state); });
            if (!lockedAlready && !file->TryLock()) {
                return std::nullopt;
            }
            held.emplace_back(name, std::move(*file));
        }
    } catch (const FileError&) {
        return std::nullopt;
    }
    return held;
}

// The pairs of a name and that name with kReplacedSuffix: a replace of the first over the
// target, stopped between its two renames.
std::vector<std::pair<std::size_t, std::size_t>> StoppedReplaces(
    const std::vector<Leftover>& leftovers) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t first = 0; first < leftovers.size(); ++first) {
        for (std::size_t second = 0; second < leftovers.size(); ++second) {
            if (leftovers[first].digits == leftovers[second].digits &&
                leftovers[second].depth == leftovers[first].depth + 1) {
                pairs.emplace_back(first, second);
            }
        }
    }
    return pairs;
}

std::vector<fs::path> PathsOf(const std::vector<Leftover>& leftovers) {
    std::vector<fs::path> paths;
    for (const Leftover& leftover : leftovers) {
        paths.push_back(leftover.path);
    }
    return paths;
}

std::string NameOf(const fs::path& path) {
    return DisplayName(path.filename());
}

// Removes a name of Tarvik's own, while it is held, and then lets it go (Windows removes a name
// only once nothing holds it); one that cannot be removed is told.
void RemoveLeftOver(const fs::path& name, InterruptedWrite& write, FileSystem& files,
                    std::vector<std::string>& warnings) {
    try {
        files.RemoveName(name, DisplayName(name));
    } catch (const FileError& failure) {
        warnings.emplace_back(failure.what());
    }
    std::erase_if(write.held, [&](const auto& held) { return held.first == name; });
}

// Gives file the target's name, which has no file but perhaps the empty one the writer makes to
// hold it where a file system offers no rename that replaces nothing.
void PutAtTarget(const fs::path& file, InterruptedWrite& write, const std::string& shownAs,
                 FileSystem& files, std::vector<std::string>& warnings) {
    const fs::path& previous = write.toTargetIsNew ? *write.previous : file;
    try {
        const std::optional<FileState> held = files.EntryStateAt(write.target, shownAs);
        if (held && held->kind == FileKind::File && held->size == 0) {
            // Windows renames over no file held open, this look's own hold included.
            std::erase_if(write.held, [&](const auto& one) { return one.first == write.target; });
            files.RenameOver(file, write.target, shownAs);
            return;
        }
        const FileSystem::Placed placed = files.PlaceWithoutReplacing(file, write.target, shownAs);
        if (placed == FileSystem::Placed::NameTaken) {
            throw FileError(shownAs, FileAction::Write, kMadeMeanwhile);
        }
        if (placed == FileSystem::Placed::Linked) {
            RemoveLeftOver(file, write, files, warnings);
        }
    } catch (const FileError& failure) {
        throw LeftHalfWay(shownAs, failure.Reason().empty() ? failure.what() : failure.Reason(),
                          NameOf(previous), NameOf(write.target));
    }
}

}  // namespace

std::optional<InterruptedWrite> FindInterruptedWrite(const fs::path& given, FileSystem& files) {
    InterruptedWrite write{.target = FileBehindLinks(given)};
    const std::string shownAs = DisplayName(given);
    std::vector<Leftover> pool = LeftoversBeside(write.target, shownAs, files);
    if (pool.empty()) {
        return std::nullopt;
    }
    auto held = HoldAll(write.target, pool, shownAs, files);
    if (!held) {
        return std::nullopt;
    }
    write.held = std::move(*held);
    std::optional<FileState> target = files.EntryStateAt(write.target, shownAs);
    if (target && target->kind != FileKind::File) {
        write.leftAlone = PathsOf(pool);
        return write;
    }

    // The target has no file, or only the empty one the writer makes to hold the name: a replace
    // was stopped between its renames (by the kill, or by a failure of what came after), and is
    // finished; failing that, a previous file alone was on its way back, and goes back.
    if (!target || target->size == 0) {
        const auto pairs = StoppedReplaces(pool);
        const auto previousFiles =
            std::ranges::count_if(pool, [](const Leftover& l) { return l.depth == 1; });
        std::vector<std::size_t> taken;
        if (pairs.size() == 1) {
            const auto [placed, replaced] = pairs.front();
            write.toTarget = pool[placed].path;
            write.toTargetIsNew = pool[placed].depth == 0;
            // What the replace had taken from the name: the previous file, or the new file when
            // the replace was an undo's.
            if (write.toTargetIsNew) {
                write.previous = pool[replaced].path;
            } else {
                write.newFiles.push_back(pool[replaced].path);
            }
            target = pool[placed].state;
            taken = {placed, replaced};
        } else if (pairs.empty() && previousFiles == 1) {
            const auto previous =
                std::ranges::find_if(pool, [](const Leftover& l) { return l.depth == 1; });
            write.toTarget = previous->path;
            target = previous->state;
            taken = {static_cast<std::size_t>(previous - pool.begin())};
        } else {
            write.leftAlone = PathsOf(pool);
            return write;
        }
        std::ranges::sort(taken, std::greater());
        for (const std::size_t index : taken) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    std::vector<Leftover> previousFiles;
    for (Leftover& leftover : pool) {
        if (SameFile(leftover.state, *target)) {
            write.secondNames.push_back(leftover.path);
        } else if (leftover.depth == 2) {
            write.newFiles.push_back(leftover.path);
        } else if (leftover.depth == 1 || leftover.state.modified < target->modified) {
            // Where names are exchanged, the new file's name holds the previous file once the
            // replace is made: the writer writes the new file after it has read the previous one
            // and checked it unchanged, so the previous file is the older of the two, and a new
            // file never put in place is the newer.
            previousFiles.push_back(std::move(leftover));
        } else {
            write.newFiles.push_back(leftover.path);
        }
    }
    const bool newFileInPlace = !write.toTarget || write.toTargetIsNew;
    if (newFileInPlace && !write.previous && previousFiles.size() == 1) {
        write.previous = previousFiles.front().path;
    } else {
        const std::vector<fs::path> unplaced = PathsOf(previousFiles);
        write.leftAlone.insert(write.leftAlone.end(), unplaced.begin(), unplaced.end());
    }
    return write;
}

std::vector<std::string> SettleInterruptedWrite(InterruptedWrite& write, bool keepPrevious,
                                                const std::string& shownAs, FileSystem& files) {
    // Its files are let go however it ends.
    struct LetGo {
        InterruptedWrite& write;
        ~LetGo() { write.held.clear(); }
    } letGo{write};
    std::vector<std::string> warnings;
    if (write.toTarget) {
        PutAtTarget(*write.toTarget, write, shownAs, files, warnings);
    }
    for (const fs::path& name : write.secondNames) {
        RemoveLeftOver(name, write, files, warnings);
    }
    if (write.previous && keepPrevious) {
        const fs::path backup = BackupPathFor(write.target);
        bool linked = false;
        try {
            linked = NameAsBackup(*write.previous, backup, shownAs, files);
        } catch (const FileError& failure) {
            throw WrittenThenFailed(shownAs, NameOf(*write.previous), NameOf(backup),
                                    failure.Reason());
        }
        if (linked) {
            RemoveLeftOver(*write.previous, write, files, warnings);
        }
    } else if (write.previous) {
        RemoveLeftOver(*write.previous, write, files, warnings);
    }
    for (const fs::path& name : write.newFiles) {
        RemoveLeftOver(name, write, files, warnings);
    }
    return warnings;
}

}  // namespace tarvik
