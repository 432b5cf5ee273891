// The file system of the safe writer's tests, failing where each test says.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "files/file_system.h"

namespace tarvik::test {

// The system's file system with the faults a test asks for: a disk that fails after some
// bytes, one that keeps no links (FAT) or cannot exchange two names (a network share), names
// that are taken already, a replace or a rename that fails, one file among several that cannot
// be written, and another program that comes in just before a new file is made or the replace.
class FaultyFileSystem : public FileSystem {
  public:
    // Every write fails once this many bytes have gone out, to any of the files.
    std::size_t failAfterBytes = std::numeric_limits<std::size_t>::max();
    bool refuseLinks = false;
    bool cannotExchange = false;
    // The next this many names asked for (a new file's or a link's) are taken.
    int namesTaken = 0;
    // The replace fails, or the rename of this number (0 for the first) does.
    bool failReplace = false;
    std::optional<int> failRename;
    // Run just before a new file is made, and just before the replace.
    std::function<void()> beforeCreate;
    std::function<void()> beforeReplace;
    // Of a run that writes several files, the one a writer shows as this name (its target as
    // given) fails: at its first write of bytes, or at its replace (for a new file, the rename
    // that gives it its name).
    std::optional<std::string> failWritesOf;
    std::optional<std::string> failReplaceOf;

    std::optional<SystemFile> CreateNew(const std::filesystem::path& path,
                                        const std::string& shownAs) override {
        if (beforeCreate) {
            beforeCreate();
        }
        if (TakeName()) {
            return std::nullopt;
        }
        return FileSystem::CreateNew(path, shownAs);
    }

    void Write(SystemFile& file, std::span<const std::uint8_t> bytes) override {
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

    LinkOutcome MakeLink(const std::filesystem::path& existing,
                         const std::filesystem::path& newName) override {
        if (refuseLinks) {
            return LinkOutcome::Refused;
        }
        return TakeName() ? LinkOutcome::NameTaken : FileSystem::MakeLink(existing, newName);
    }

    std::optional<std::filesystem::path> ReplaceKeepingReplaced(
        const std::filesystem::path& replacement, const std::filesystem::path& target,
        const std::string& shownAs) override {
        if (beforeReplace) {
            beforeReplace();
        }
        if (failReplace || shownAs == failReplaceOf) {
            throw FileError(shownAs, FileAction::Write, "the replace failed");
        }
        if (cannotExchange) {
            return std::nullopt;
        }
        return FileSystem::ReplaceKeepingReplaced(replacement, target, shownAs);
    }

    void RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                    const std::string& shownAs) override {
        if (failRename && renames_++ == *failRename) {
            throw FileError(shownAs, FileAction::Write, "the rename failed");
        }
        if (shownAs == failReplaceOf) {
            throw FileError(shownAs, FileAction::Write, "the replace failed");
        }
        FileSystem::RenameOver(from, to, shownAs);
    }

  private:
    bool TakeName() {
        if (namesTaken == 0) {
            return false;
        }
        --namesTaken;
        return true;
    }

    std::size_t written_ = 0;
    int renames_ = 0;
};

}  // namespace tarvik::test
