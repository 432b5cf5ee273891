// The file system a safe write goes through: the system's own, or a test's with faults of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "files/system_file.h"

namespace tarvik {

// The calls of system_file.h by which a safe write looks at, makes, fills and names its files,
// as one object: the system's own by default, or a test's that stands in for a file system with
// faults of its own (a disk that fails after some bytes, one that keeps no links or cannot
// exchange two names, a look-up that fails, names already taken, another program coming in
// between two steps).
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual std::optional<SystemFile> CreateNew(const std::filesystem::path& path,
                                                const std::string& shownAs) {
        return SystemFile::CreateNew(path, shownAs);
    }
    virtual std::optional<SystemFile> OpenToReplace(const std::filesystem::path& path,
                                                    const std::string& shownAs) {
        return SystemFile::OpenToReplace(path, shownAs);
    }
    virtual std::optional<FileState> StateAt(const std::filesystem::path& path,
                                             const std::string& shownAs) {
        return tarvik::StateAt(path, shownAs);
    }
    virtual std::optional<FileState> EntryStateAt(const std::filesystem::path& path,
                                                  const std::string& shownAs) {
        return tarvik::EntryStateAt(path, shownAs);
    }
    virtual void Write(SystemFile& file, std::span<const std::uint8_t> bytes) { file.Write(bytes); }
    virtual std::optional<std::filesystem::path> ReplaceKeepingReplaced(
        const std::filesystem::path& replacement, const std::filesystem::path& target,
        const std::string& shownAs) {
        return tarvik::ReplaceKeepingReplaced(replacement, target, shownAs);
    }
    virtual NamingOutcome RenameWithoutReplacing(const std::filesystem::path& from,
                                                 const std::filesystem::path& to,
                                                 const std::string& shownAs) {
        return tarvik::RenameWithoutReplacing(from, to, shownAs);
    }
    virtual NamingOutcome MakeLink(const std::filesystem::path& existing,
                                   const std::filesystem::path& newName,
                                   const std::string& shownAs) {
        return tarvik::MakeLink(existing, newName, shownAs);
    }
    virtual void RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::string& shownAs) {
        tarvik::RenameOver(from, to, shownAs);
    }
    virtual void RemoveName(const std::filesystem::path& path, const std::string& shownAs) {
        tarvik::RemoveName(path, shownAs);
    }

    // How a file was given a name that no entry had: renamed, or linked (from then still names
    // it too).
    enum class Placed { Renamed, Linked, NameTaken };

    // Gives the file at from the name to where no entry has it, the safest way the file system
    // offers: a rename that replaces nothing; else a second name (a link); else, where it keeps
    // neither (exFAT, FAT), an empty file made at to only if no entry has that name, which the
    // rename then replaces: a program that writes to's file in the moment between the two loses
    // its write, the one step where the file system leaves no way to keep it. NameTaken, with
    // nothing changed, when to has an entry.
    Placed PlaceWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                                 const std::string& shownAs);
};

// The system's file system.
FileSystem& SystemFileSystem();

}  // namespace tarvik
