/*
 * Checks that a file is either replaced whole or left exactly as it was, with no stray files
 * beside it. Most tests write known old bytes into a temporary folder of their own, attempt a
 * replacement that succeeds or is made to fail, then compare the file and often the folder's
 * listing. The failures come from an injected stop after a number of bytes, from permissions, or
 * from a folder standing where a temporary file should go. The last tests cover the refusal to
 * write over kept files and the message for a missing one. Inside namespace tarvik, "testing"
 * without leading colons means the project's helpers, while "::testing" is GoogleTest.
 */
#include "campaign/file_access.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "campaign/error.h"
#include "support/temporary_folder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using testing::FolderEntries;
using ::testing::HasSubstr;
using testing::ReadBytes;
using testing::TemporaryFolder;
using ::testing::ThrowsMessage;

// The two contents differ in length and in their first byte, so a partly overwritten file could
// pass for neither.
const std::vector<std::uint8_t> kOld{1, 2, 3, 4, 5};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 12};

// The listing shows that the temporary file is gone and that no backup is made unless asked for.
TEST(WriteFileSafelyTest, ReplacesTheFileAndLeavesNothingBehind) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    WriteFileSafely(target, kNew);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"campgn01.mis"});
}

// Stops the write after 0, 1, and so on up to 11 of the 12 new bytes. Each round starts from the
// same untouched original, which is why one folder serves them all.
TEST(WriteFileSafelyTest, AnInterruptionAtAnyByteKeepsTheOriginal) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    for (std::size_t k = 0; k < kNew.size(); ++k) {
        SafeWriteOptions options;
        options.failAfterBytes = k;
        EXPECT_THROW(WriteFileSafely(target, kNew, options), FileError) << k;
        EXPECT_EQ(ReadBytes(target), kOld) << k;
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"campgn01.mis"}) << k;
    }
}

// After the first write the backup holds the old bytes. The second write saves the new ones over
// it, so the first backup is gone and no second backup name appears.
TEST(WriteFileSafelyTest, KeepsOneGenerationOfBackup) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    SafeWriteOptions options;
    options.keepBackup = true;
    WriteFileSafely(target, kNew, options);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
    WriteFileSafely(target, kOld, options);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kNew);
    EXPECT_EQ(ReadBytes(target), kOld);
}

// The backup is itself written through a temporary file, whose name is blocked here. It is made
// before the target is replaced, so its failure ends the whole write with both files as they were.
TEST(WriteFileSafelyTest, AFailedBackupKeepsThePreviousBackupAndTheFile) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kNew);
    // A folder with something in it where the backup's copy would go cannot be replaced.
    fs::create_directories(TemporaryPathFor(backup) / "in-the-way");
    SafeWriteOptions options;
    options.keepBackup = true;
    EXPECT_THROW(WriteFileSafely(target, kNew, options), FileError);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(ReadBytes(backup), kNew);
    EXPECT_FALSE(fs::exists(TemporaryPathFor(target)));
}

// On POSIX systems, renaming over a file needs write permission on the folder, not on the file.
// Without a check of its own the write would therefore replace a read-only file.
TEST(WriteFileSafelyTest, AReadOnlyFileIsRefusedAndKept) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THAT(
        [&] { WriteFileSafely(target, kNew); },
        ThrowsMessage<FileError>(DisplayName(target) + ": cannot be written: it is read-only"));
    // Given back before the remaining checks, so that the file is an ordinary one again when the
    // folder object goes out of scope.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"campgn01.mis"});
}

#ifndef _WIN32
// The replacement is a newly made file and would otherwise get default permissions, which could
// open a private file to other users.
TEST(WriteFileSafelyTest, TheNewFileKeepsThePermissionsOfTheOld) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(target, ownerOnly);
    WriteFileSafely(target, kNew);
    EXPECT_EQ(fs::status(target).permissions(), ownerOnly);
}

TEST(WriteFileSafelyTest, AFolderThatForbidsNewFilesIsAClearErrorAndNoOverwrite) {
    // Root may create files in the folder whatever its mode, so the expected error would not come.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    // Read and execute without write: the file can still be reached and is itself writable, but
    // nothing can be added beside it. Overwriting it in place would work, and the test shows that
    // this is not used as a way out.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew); },
                ThrowsMessage<FileError>(HasSubstr(
                    "campgn01.mis: cannot be written: no new file can be made in its folder")));
    // Removing entries needs write permission on the folder, so it must be back before the
    // temporary folder is cleared.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(target), kOld);
}
#endif

// Unlike the permission test above, this one also runs on Windows and as root.
TEST(WriteFileSafelyTest, ATemporaryNameThatCannotBeMadeIsAClearErrorAndNoOverwrite) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::create_directory(TemporaryPathFor(target));  // blocks the new file as a locked folder would
    EXPECT_THROW(WriteFileSafely(target, kNew), FileError);
    EXPECT_EQ(ReadBytes(target), kOld);
}

TEST(WriteFileSafelyTest, AMissingFolderIsAClearError) {
    EXPECT_THROW(WriteFileSafely("/nonexistent-folder/x.mis", kNew), FileError);
}

// Paths are compared by the file they lead to, not by their text, since a report written over an
// input would destroy it.
TEST(RefuseToReplaceTest, RefusesAnySpellingOfAKeptFileAndNothingElse) {
    const TemporaryFolder folder;
    const std::vector<fs::path> kept{folder.Write("campgn01.mis", kOld),
                                     folder.Write("campgn01.dat", kOld)};
    // The folder must exist for "sub/.." to resolve on POSIX systems.
    fs::create_directory(folder.Path() / "sub");
    for (const fs::path& target : {kept[1], folder.Path() / "sub" / ".." / "campgn01.mis",
                                   folder.Path() / "./campgn01.dat"}) {
        EXPECT_THROW(RefuseToReplace(target, kept), FileError) << target;
    }
    // Allowed are a new name, a kept name in another folder, and a bare name, which is taken from
    // the current directory and not from the temporary folder.
    for (const fs::path& target :
         {folder.Path() / "MissionReport.txt", folder.Path() / "sub" / "campgn01.mis",
          fs::path("campgn01.mis")}) {
        EXPECT_NO_THROW(RefuseToReplace(target, kept)) << target;
    }
}

TEST(ReadFileBytesTest, MissingFileNamesTheFile) {
    EXPECT_THAT([] { ReadFileBytes("/nonexistent-folder/campgn01.mis"); },
                ThrowsMessage<FileError>(
                    "/nonexistent-folder/campgn01.mis: cannot be opened: the file does not exist"));
}

}  // namespace
}  // namespace tarvik
