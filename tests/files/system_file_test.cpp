// Tests of the system file: reads in pieces within their limit, a pipe or a device refused.
#include "files/system_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

using ::testing::ThrowsMessage;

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
    EXPECT_EQ(file.ReadAll(SystemFile::kWhole,
                           [&](std::span<const std::uint8_t> piece) {
                               pieces.insert(pieces.end(), piece.begin(), piece.end());
                           }),
              bytes);
    EXPECT_EQ(pieces, bytes);
}

// A limit below, at and above the size, and one that is not a whole number of pieces.
TEST(SystemFileTest, ReadsNoMoreThanItsLimit) {
    const TemporaryFolder folder;
    const auto bytes = LargeFile();
    const auto path = folder.Write("campgn01.mis", bytes);
    for (const std::uint64_t limit : {0ul, 1ul, 65536ul, 100001ul, 200003ul, 200004ul}) {
        SystemFile file = SystemFile::OpenToRead(path, "campgn01.mis");
        const std::size_t expected = std::min<std::size_t>(limit, bytes.size());
        EXPECT_EQ(file.ReadAll(limit),
                  std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + expected))
            << limit;
        std::vector<std::uint8_t> buffer(4096);
        std::size_t through = 0;
        file.ReadThrough(buffer, limit, [&](std::span<const std::uint8_t> piece) {
            EXPECT_LE(piece.size(), buffer.size());
            EXPECT_TRUE(std::equal(piece.begin(), piece.end(), bytes.begin() + through));
            through += piece.size();
        });
        EXPECT_EQ(through, expected) << limit;
    }
}

#ifndef _WIN32
// Opened without waiting: a pipe without a writer would keep an open waiting for ever, and a
// device would give bytes without end.
TEST(SystemFileTest, APipeOrADeviceIsRefusedAtOnce) {
    const TemporaryFolder folder;
    const auto pipe = folder.Path() / "campgn01.mis";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT([&] { SystemFile::OpenToRead(pipe, "campgn01.mis"); },
                ThrowsMessage<FileError>("campgn01.mis: cannot be read: it is a pipe, not a file"));
    EXPECT_THAT([&] { SystemFile::OpenToRead("/dev/zero", "/dev/zero"); },
                ThrowsMessage<FileError>("/dev/zero: cannot be read: it is a device, not a file"));
    EXPECT_THAT([&] { SystemFile::OpenToRead(folder.Path(), "campaign"); },
                ThrowsMessage<FileError>("campaign: cannot be read: it is a folder"));
}
#else
// A device's name, and a folder, are refused as on POSIX.
TEST(SystemFileTest, ADeviceOrAFolderIsRefusedAtOnce) {
    const TemporaryFolder folder;
    EXPECT_THAT([&] { SystemFile::OpenToRead(L"NUL", "NUL"); },
                ThrowsMessage<FileError>("NUL: cannot be read: it is a device, not a file"));
    EXPECT_THAT([&] { SystemFile::OpenToRead(folder.Path(), "campaign"); },
                ThrowsMessage<FileError>("campaign: cannot be read: it is a folder"));
}
#endif

}  // namespace
}  // namespace tarvik::test
