// Tests of the file access: kept files never replaced, reads held to their bounds.
#include "files/file_access.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/error.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

const std::vector<std::uint8_t> kOld{1, 2, 3, 4, 5};

TEST(RefuseToReplaceTest, RefusesAnySpellingOfAKeptFileAndNothingElse) {
    const TemporaryFolder folder;
    // The last one does not exist yet (the massage's output, say).
    const std::vector<fs::path> kept{folder.Write("campgn01.mis", kOld),
                                     folder.Write("campgn01.dat", kOld),
                                     folder.Path() / "massaged.mis"};
    fs::create_directory(folder.Path() / "sub");
    fs::create_hard_link(kept[0], folder.Path() / "sub" / "second-name.mis");
    for (const fs::path& target :
         {kept[1], folder.Path() / "sub" / ".." / "campgn01.mis", folder.Path() / "./campgn01.dat",
          folder.Path() / "sub" / "second-name.mis",
          folder.Path() / "sub" / ".." / "massaged.mis"}) {
        EXPECT_THROW(RefuseToReplace(target, kept), FileError) << target;
    }
    for (const fs::path& target :
         {folder.Path() / "MissionReport.txt", folder.Path() / "sub" / "campgn01.mis",
          fs::path("campgn01.mis"), folder.Path() / "sub" / "massaged.mis"}) {
        EXPECT_NO_THROW(RefuseToReplace(target, kept)) << target;
    }
}

TEST(ReadFileBytesTest, MissingFileNamesTheFile) {
    EXPECT_THAT([] { ReadFileBytes("/nonexistent-folder/campgn01.mis", 100); },
                ThrowsMessage<ReadFailure>(
                    "/nonexistent-folder/campgn01.mis: cannot be opened: the file does not exist"));
}

// A file of its kind is read whole up to its bound; a larger one is refused, not read.
TEST(ReadFileBytesTest, AFileLargerThanItsBoundIsRefused) {
    const TemporaryFolder folder;
    const auto file = folder.Write("Tarvik.ini", kOld);
    EXPECT_EQ(ReadFileBytes(file, kOld.size()), kOld);
    EXPECT_THAT([&] { ReadFileBytes(file, kOld.size() - 1); },
                ThrowsMessage<ReadFailure>(DisplayName(file) +
                                           ": cannot be read: it is larger than such a file can be "
                                           "(5 bytes; Tarvik reads at most 4)"));
}

}  // namespace
}  // namespace tarvik::test
