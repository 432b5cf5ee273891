// Tests of the content hash: the same however the bytes are cut, changed by any change of them.
#include "files/file_snapshot.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tarvik::test {
namespace {

std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    return bytes;
}

std::uint64_t HashOf(std::span<const std::uint8_t> bytes) {
    ContentHasher hasher;
    hasher.Add(bytes);
    return hasher.Value();
}

TEST(ContentHasherTest, IsTheSameHoweverTheBytesAreCut) {
    // 77 bytes: nine whole words and a part; every cut into three pieces, empty ones too.
    const std::vector<std::uint8_t> bytes = Counting(77);
    const std::span<const std::uint8_t> whole(bytes);
    const std::uint64_t expected = HashOf(whole);
    for (std::size_t first = 0; first <= bytes.size(); ++first) {
        for (std::size_t second = first; second <= bytes.size(); ++second) {
            ContentHasher hasher;
            hasher.Add(whole.subspan(0, first));
            hasher.Add(whole.subspan(first, second - first));
            hasher.Add(whole.subspan(second));
            EXPECT_EQ(hasher.Value(), expected) << first << " " << second;
        }
    }
}

TEST(ContentHasherTest, EveryChangedBitChangesIt) {
    const std::vector<std::uint8_t> bytes = Counting(77);
    const std::uint64_t original = HashOf(bytes);
    for (std::size_t bit = 0; bit < 8 * bytes.size(); ++bit) {
        std::vector<std::uint8_t> changed = bytes;
        changed[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_NE(HashOf(changed), original) << bit;
    }
}

TEST(ContentHasherTest, BytesAddedOrMovedChangeIt) {
    const std::vector<std::uint8_t> bytes = Counting(40);
    const std::uint64_t original = HashOf(bytes);
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_NE(HashOf(longer), original);
    EXPECT_NE(HashOf(std::vector<std::uint8_t>(8, 0)), HashOf({}));
    // Two words swapped, in one lane and in two.
    for (const std::size_t other : {32, 8}) {
        std::vector<std::uint8_t> swapped = bytes;
        std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + other);
        EXPECT_NE(HashOf(swapped), original) << other;
    }
}

}  // namespace
}  // namespace tarvik::test
