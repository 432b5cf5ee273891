// The hash of a file's bytes, a word at a time in four lanes, and the snapshot made with it.
#include "files/file_snapshot.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr std::size_t kWord = 8;

// Little-endian, spelled out so that the compiler makes one load of it (inline: it is called
// for every word).
inline std::uint64_t LoadWord(const std::uint8_t* bytes) {
    return std::uint64_t{bytes[0]} | std::uint64_t{bytes[1]} << 8 | std::uint64_t{bytes[2]} << 16 |
           std::uint64_t{bytes[3]} << 24 | std::uint64_t{bytes[4]} << 32 |
           std::uint64_t{bytes[5]} << 40 | std::uint64_t{bytes[6]} << 48 |
           std::uint64_t{bytes[7]} << 56;
}

// A multiplication by an odd number, then a shift of the high bits down onto the low ones:
// both steps are one to one, and together they spread every bit over the word.
std::uint64_t Mix(std::uint64_t value) {
    value *= 0xbf58476d1ce4e5b9ull;
    return value ^ (value >> 31);
}

}  // namespace

void ContentHasher::Add(std::span<const std::uint8_t> bytes) {
    const std::size_t pending = count_ % kBlock;
    count_ += bytes.size();
    if (pending > 0) {
        const std::size_t taken = std::min(kBlock - pending, bytes.size());
        std::copy_n(bytes.begin(), taken, partial_.begin() + pending);
        bytes = bytes.subspan(taken);
        if (pending + taken < kBlock) {
            return;
        }
        AddBlocks(partial_);
    }
    const std::size_t whole = bytes.size() - bytes.size() % kBlock;
    AddBlocks(bytes.first(whole));
    std::copy(bytes.begin() + whole, bytes.end(), partial_.begin());
}

void ContentHasher::AddBlocks(std::span<const std::uint8_t> blocks) {
    static_assert(kLanes == 4);
    // Locals, which the compiler keeps in registers (as scalars: it has no vector
    // multiplication of 64-bit words here).
    auto [first, second, third, fourth] = lanes_;
    for (std::size_t at = 0; at < blocks.size(); at += kBlock) {
        const std::uint8_t* block = blocks.data() + at;
        first = Mix(first ^ LoadWord(block));
        second = Mix(second ^ LoadWord(block + kWord));
        third = Mix(third ^ LoadWord(block + 2 * kWord));
        fourth = Mix(fourth ^ LoadWord(block + 3 * kWord));
    }
    lanes_ = {first, second, third, fourth};
}

std::uint64_t ContentHasher::Value() const {
    // The words of the last block that is not whole go to the first lane, the last of them
    // filled up with zeros; then the lanes are mixed into one, with the count.
    std::array<std::uint8_t, kBlock> last{};
    const std::size_t pending = count_ % kBlock;
    std::copy_n(partial_.begin(), pending, last.begin());
    std::uint64_t hash = lanes_[0];
    for (std::size_t at = 0; at < pending; at += kWord) {
        hash = Mix(hash ^ LoadWord(last.data() + at));
    }
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        hash = Mix(hash ^ lanes_[lane]);
    }
    return Mix(hash ^ count_);
}

FileSnapshot SnapshotOf(const FileState& state, const ContentHasher& bytesRead) {
    return FileSnapshot{.size = state.size,
                        .modified = state.modified,
                        .hash = bytesRead.Value(),
                        .hashed = bytesRead.Count()};
}

}  // namespace tarvik
