#include "campaign/file_snapshot.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr std::size_t kWord = 8;

// Little-endian, spelled out so that the compiler makes one load of it.
std::uint64_t LoadWord(const std::uint8_t* bytes) {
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
    const std::size_t pending = count_ % kWord;
    count_ += bytes.size();
    if (pending > 0) {
        const std::size_t taken = std::min(kWord - pending, bytes.size());
        std::copy_n(bytes.begin(), taken, partial_.begin() + pending);
        bytes = bytes.subspan(taken);
        if (pending + taken < kWord) {
            return;
        }
        state_ = Mix(state_ ^ LoadWord(partial_.data()));
    }
    const std::size_t whole = bytes.size() - bytes.size() % kWord;
    std::uint64_t state = state_;  // a local, which the compiler keeps in a register
    for (std::size_t at = 0; at < whole; at += kWord) {
        state = Mix(state ^ LoadWord(bytes.data() + at));
    }
    state_ = state;
    std::copy(bytes.begin() + whole, bytes.end(), partial_.begin());
}

std::uint64_t ContentHasher::Value() const {
    std::uint64_t state = state_;
    if (const std::size_t pending = count_ % kWord; pending > 0) {
        std::array<std::uint8_t, kWord> last{};
        std::copy_n(partial_.begin(), pending, last.begin());
        state = Mix(state ^ LoadWord(last.data()));
    }
    return Mix(state ^ count_);
}

FileSnapshot SnapshotOf(const FileState& state, std::uint64_t hash) {
    return FileSnapshot{.size = state.size, .modified = state.modified, .hash = hash};
}

}  // namespace tarvik
