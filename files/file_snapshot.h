// The snapshot of a file as it was read, and the hash of its bytes that the snapshot keeps.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "files/system_file.h"

namespace tarvik {

// A file as it was when its bytes were read: a write back over it first makes sure that it is
// still this file, so that nothing written meanwhile (the simulator's next mission) is lost.
struct FileSnapshot {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t hash = 0;    // of the bytes read (ContentHasher)
    std::uint64_t hashed = 0;  // how many bytes from the start were read

    bool operator==(const FileSnapshot&) const = default;
};

// A campaign's mission file: where it was read from and as what.
struct SourceFile {
    std::filesystem::path path;
    FileSnapshot snapshot;

    bool operator==(const SourceFile&) const = default;
};

// A 64-bit hash of bytes that may arrive in pieces of any size, the same however they are cut.
// Any change of the bytes changes it but by a vanishing chance, and a change within one of
// their eight-byte words always does: the bytes are taken a word at a time, each step mixes a
// word into the hash one to one, and four words at a time go to four lanes of their own, so
// that the steps of one lane need not wait for the others.
class ContentHasher {
  public:
    void Add(std::span<const std::uint8_t> bytes);
    std::uint64_t Value() const;
    // How many bytes it has taken.
    std::uint64_t Count() const { return count_; }

  private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = 8 * kLanes;

    void AddBlocks(std::span<const std::uint8_t> blocks);

    std::array<std::uint64_t, kLanes> lanes_{14695981039346656037ull, 1, 2, 3};
    std::uint64_t count_ = 0;
    // The bytes of a block not yet whole: the first count_ % kBlock.
    std::array<std::uint8_t, kBlock> partial_{};
};

FileSnapshot SnapshotOf(const FileState& state, const ContentHasher& bytesRead);

}  // namespace tarvik
