// The file system of the safe writer's tests, failing where each test says.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "files/file_system.h"

namespace tarvik::test {

// The system's file system with the faults a test asks for: a disk that fails after some
// bytes, or at any one of its calls; one that cannot exchange two names, rename without
// replacing, or keep links (the FUSE disks, FAT, exFAT); a look-up that finds no file where
// there is one; names that are taken already; a replace that fails; a removal that fails; one
// file among several that cannot be written; and another program that comes in before a new
// file is made, before the replace, or just after a file is given a name.
class FaultyFileSystem : public FileSystem {
  public:
    // Every write fails once this many bytes have gone out, to any of the files.
    std::size_t failAfterBytes = std::numeric_limits<std::size_t>::max();
    // What the file system does not offer.
    bool cannotExchange = false;
    bool cannotRenameWithoutReplacing = false;
    bool refuseLinks = false;
    // The next this many names asked for (a new file's or a link's) are taken.
    int namesTaken = 0;
    // The replace fails: the exchange, or where there is none, the first rename.
    bool failReplace = false;
    // The calls to this file system are counted from 0; those of these numbers fail, saying
    // "the device failed".
    std::set<int> failCalls;
    // The look-ups of each of these paths (of the file the name leads to, or of the entry
    // itself) are counted from 0; those of these numbers find nothing, as one that fails with
    // "no such file" does.
    std::map<std::filesystem::path, std::set<int>> missedLookUps;
    // Every removal of a name fails, as on a disk that went read-only after the replace.
    bool failRemovals = false;
    // Run just before a new file is made, and just before the replace.
    std::function<void()> beforeCreate;
    std::function<void()> beforeReplace;
    // Run just after a file is given a name (by an exchange, a rename or a link), with the name.
    std::function<void(const std::filesystem::path&)> afterNaming;
    // Of a run that writes several files, the one a writer shows as this name (its target as
    // given) fails: at its first write of bytes, or at its replace (for a new file, the rename
    // that gives it its name).
    std::optional<std::string> failWritesOf;
    std::optional<std::string> failReplaceOf;

    // How many calls have been made so far, and how many look-ups of a path among them.
    int Calls() const { return calls_; }
    int LookUpsOf(const std::filesystem::path& path) const {
        const auto counted = lookUps_.find(path);
        return counted == lookUps_.end() ? 0 : counted->second;
    }

    std::optional<SystemFile> CreateNew(const std::filesystem::path& path,
                                        const std::string& shownAs) override {
        Call(shownAs);
        if (beforeCreate) {
            beforeCreate();
        }
        if (TakeName()) {
            return std::nullopt;
        }
        return FileSystem::CreateNew(path, shownAs);
    }

    std::optional<SystemFile> OpenToReplace(const std::filesystem::path& path,
                                            const std::string& shownAs) override {
        Call(shownAs);
        return FileSystem::OpenToReplace(path, shownAs);
    }

    std::optional<FileState> StateAt(const std::filesystem::path& path,
                                     const std::string& shownAs) override {
        Call(shownAs);
        return Misses(path) ? std::nullopt : FileSystem::StateAt(path, shownAs);
    }

    std::optional<FileState> EntryStateAt(const std::filesystem::path& path,
                                          const std::string& shownAs) override {
        Call(shownAs);
        return Misses(path) ? std::nullopt : FileSystem::EntryStateAt(path, shownAs);
    }

    void Write(SystemFile& file, std::span<const std::uint8_t> bytes) override {
        Call(file.ShownAs());
        if (file.ShownAs() == failWritesOf) {
            throw FileError(file.ShownAs(), FileAction::Write, "the device failed");
        }
        const std::size_t allowed =
            std::min(bytes.size(), failAfterBytes - std::min(written_, failAfterBytes));
        FileSystem::Write(file, bytes.first(allowed));
        written_ += allowed;
        if (allowed < bytes.size()) {
            throw FileError(file.ShownAs(), FileAction::Write, "the device failed");
        }
    }

    std::optional<std::filesystem::path> ReplaceKeepingReplaced(
        const std::filesystem::path& replacement, const std::filesystem::path& target,
        const std::string& shownAs) override {
        Call(shownAs);
        if (beforeReplace) {
            std::exchange(beforeReplace, nullptr)();
        }
        FailReplace(shownAs);
        if (cannotExchange) {
            return std::nullopt;
        }
        auto kept = FileSystem::ReplaceKeepingReplaced(replacement, target, shownAs);
        Named(target);
        return kept;
    }

    NamingOutcome RenameWithoutReplacing(const std::filesystem::path& from,
                                         const std::filesystem::path& to,
                                         const std::string& shownAs) override {
        Call(shownAs);
        FailReplace(shownAs);
        if (cannotRenameWithoutReplacing) {
            return NamingOutcome::NotOffered;
        }
        return Named(to, FileSystem::RenameWithoutReplacing(from, to, shownAs));
    }

    NamingOutcome MakeLink(const std::filesystem::path& existing,
                           const std::filesystem::path& newName,
                           const std::string& shownAs) override {
        Call(shownAs);
        FailReplace(shownAs);
        if (refuseLinks) {
            return NamingOutcome::NotOffered;
        }
        if (TakeName()) {
            return NamingOutcome::NameTaken;
        }
        return Named(newName, FileSystem::MakeLink(existing, newName, shownAs));
    }

    void RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                    const std::string& shownAs) override {
        Call(shownAs);
        FailReplace(shownAs);
        FileSystem::RenameOver(from, to, shownAs);
        Named(to);
    }

    void RemoveName(const std::filesystem::path& path, const std::string& shownAs) override {
        Call(shownAs);
        if (failRemovals) {
            throw FileError(shownAs, FileAction::Remove, "the device failed");
        }
        FileSystem::RemoveName(path, shownAs);
    }

  private:
    void Call(const std::string& shownAs) {
        if (failCalls.contains(calls_++)) {
            throw FileError(shownAs, FileAction::Write, "the device failed");
        }
    }

    // The replace is the first naming call of a writer: where it fails, it fails there.
    void FailReplace(const std::string& shownAs) {
        if (std::exchange(failReplace, false) || shownAs == failReplaceOf) {
            throw FileError(shownAs, FileAction::Write, "the replace failed");
        }
    }

    NamingOutcome Named(const std::filesystem::path& name,
                        NamingOutcome outcome = NamingOutcome::Named) {
        if (outcome == NamingOutcome::Named && afterNaming) {
            afterNaming(name);
        }
        return outcome;
    }

    bool Misses(const std::filesystem::path& path) {
        const int lookUp = lookUps_[path]++;
        const auto missed = missedLookUps.find(path);
        return missed != missedLookUps.end() && missed->second.contains(lookUp);
    }

    bool TakeName() {
        if (namesTaken == 0) {
            return false;
        }
        --namesTaken;
        return true;
    }

    std::size_t written_ = 0;
    int calls_ = 0;
    std::map<std::filesystem::path, int> lookUps_;
};

// How the file system lets a file be replaced: the names of the new and the old file exchanged
// (Linux), or the old one moved aside in the replace (Windows); elsewhere the old file renamed
// aside first and the new one given the name by a rename that replaces nothing, by a second name
// (ntfs-3g, which has links), or by a rename over an empty file made there first (exFAT and FAT,
// which have neither).
struct ReplaceWay {
    const char* name;
    bool cannotExchange;
    bool cannotRenameWithoutReplacing;
    bool refuseLinks;
};

inline constexpr ReplaceWay kWays[] = {{"exchanged", false, false, false},
                                       {"renamed", true, false, false},
                                       {"linked", true, true, false},
                                       {"renamed over an empty file", true, true, true}};

inline FaultyFileSystem FilesThat(const ReplaceWay& way) {
    FaultyFileSystem files;
    files.cannotExchange = way.cannotExchange;
    files.cannotRenameWithoutReplacing = way.cannotRenameWithoutReplacing;
    files.refuseLinks = way.refuseLinks;
    return files;
}

}  // namespace tarvik::test
