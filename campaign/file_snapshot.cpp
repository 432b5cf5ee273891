#include "campaign/file_snapshot.h"

namespace tarvik {

std::uint64_t ContentHash(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffsetBasis;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * kPrime;
    }
    return hash;
}

FileSnapshot SnapshotOf(const FileState& state, std::span<const std::uint8_t> bytes) {
    return FileSnapshot{.size = state.size, .modified = state.modified, .hash = ContentHash(bytes)};
}

}  // namespace tarvik
