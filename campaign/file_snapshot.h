#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "campaign/system_file.h"

namespace tarvik {

// A file as it was when its bytes were read: a write back over it first makes sure that it is
// still this file, so that nothing written meanwhile (the simulator's next mission) is lost.
struct FileSnapshot {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t hash = 0;  // of the bytes read

    bool operator==(const FileSnapshot&) const = default;
};

// A campaign's mission file: where it was read from and as what.
struct SourceFile {
    std::filesystem::path path;
    FileSnapshot snapshot;

    bool operator==(const SourceFile&) const = default;
};

// A 64-bit FNV-1a hash: any change of the bytes changes it but by a vanishing chance.
std::uint64_t ContentHash(std::span<const std::uint8_t> bytes);

FileSnapshot SnapshotOf(const FileState& state, std::span<const std::uint8_t> bytes);

}  // namespace tarvik
