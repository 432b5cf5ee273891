#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// The path as the player should see it in a message (UTF-8).
std::string DisplayName(const std::filesystem::path& path);

// The whole file, or a FileError naming it and the reason.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

struct SafeWriteOptions {
    // Keep the previous contents of an existing file beside it as "<name>.bak".
    bool keepBackup = false;
    // Wait until the new bytes are on the disk before the rename, so a power cut cannot
    // leave a short file; worth its few milliseconds for a campaign, not for a report.
    bool forceToDisk = true;
    // Fault injection for tests: the write fails once this many bytes have gone out.
    std::size_t failAfterBytes = std::numeric_limits<std::size_t>::max();
};

// Writes bytes to a temporary file in the target's folder, then renames it over the target,
// so the target is either left as it was or holds all of the new bytes. On failure the
// temporary file is removed and a FileError names the target and the reason.
void WriteFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                     const SafeWriteOptions& options = {});

// Refuses, with a FileError naming target, to write over any of the files kept: a report or
// an output given the name of the campaign or of a table would destroy it.
void RefuseToReplace(const std::filesystem::path& target,
                     std::span<const std::filesystem::path> kept);

// The name of the temporary file WriteFileSafely uses for target.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
// The name of the backup WriteFileSafely keeps for target.
std::filesystem::path BackupPathFor(const std::filesystem::path& target);

}  // namespace tarvik
