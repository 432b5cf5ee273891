#include "files/system_file.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "support/temporary_folder.h"

namespace tarvik {
namespace {

using test::TemporaryFolder;

// More than one piece of every size that the reads use, and not a whole number of them.
std::vector<std::uint8_t> LargeFile() {
    std::vector<std::uint8_t> bytes(200003);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

TEST(SystemFileTest, ReadAllHandsOnEveryPieceInOrder) {
    const TemporaryFolder folder;
    const auto bytes = LargeFile();
    const auto path = folder.Write("campgn01.mis", bytes);
    SystemFile file = SystemFile::OpenToRead(path, "campgn01.mis");
    std::vector<std::uint8_t> pieces;
    EXPECT_EQ(file.ReadAll([&](std::span<const std::uint8_t> piece) {
        pieces.insert(pieces.end(), piece.begin(), piece.end());
    }),
              bytes);
    EXPECT_EQ(pieces, bytes);
}

TEST(SystemFileTest, ReadThroughABufferGivesEveryByteInOrder) {
    const TemporaryFolder folder;
    const auto bytes = LargeFile();
    const auto path = folder.Write("campgn01.mis", bytes);
    SystemFile file = SystemFile::OpenToRead(path, "campgn01.mis");
    std::vector<std::uint8_t> buffer(4096);
    std::vector<std::uint8_t> pieces;
    file.ReadThrough(buffer, [&](std::span<const std::uint8_t> piece) {
        EXPECT_LE(piece.size(), buffer.size());
        pieces.insert(pieces.end(), piece.begin(), piece.end());
    });
    EXPECT_EQ(pieces, bytes);
}

}  // namespace
}  // namespace tarvik
