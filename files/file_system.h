// The file system a safe write goes through: the system's own, or a test's with faults of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "files/system_file.h"

namespace tarvik {

// The calls of system_file.h by which a safe write makes, fills and moves its files, as one
// object: the system's own by default, or a test's that stands in for a file system with faults
// of its own (a disk that fails after some bytes, one that keeps no links or cannot exchange two
// names, names already taken, another program coming in before the replace).
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual std::optional<SystemFile> CreateNew(const std::filesystem::path& path,
                                                const std::string& shownAs) {
        return SystemFile::CreateNew(path, shownAs);
    }
    virtual void Write(SystemFile& file, std::span<const std::uint8_t> bytes) { file.Write(bytes); }
    virtual LinkOutcome MakeLink(const std::filesystem::path& existing,
                                 const std::filesystem::path& newName) {
        return tarvik::MakeLink(existing, newName);
    }
    virtual std::optional<std::filesystem::path> ReplaceKeepingReplaced(
        const std::filesystem::path& replacement, const std::filesystem::path& target,
        const std::string& shownAs) {
        return tarvik::ReplaceKeepingReplaced(replacement, target, shownAs);
    }
    virtual void RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::string& shownAs) {
        tarvik::RenameOver(from, to, shownAs);
    }
};

// The system's file system.
FileSystem& SystemFileSystem();

}  // namespace tarvik
