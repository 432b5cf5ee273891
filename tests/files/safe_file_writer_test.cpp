#include "files/safe_file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "files/error.h"
#include "files/file_access.h"
#include "support/temporary_folder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::FolderEntries;
using test::ReadBytes;
using test::TemporaryFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

// How a refusal of a read-only file tells the player to allow writing, on each system.
#ifdef _WIN32
const std::string kAllowWriting = "clear Read-only in its Properties";
#else
const std::string kAllowWriting = "allow writing (chmod u+w '";
#endif

const std::vector<std::uint8_t> kOld{1, 2, 3, 4, 5};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 12};
const std::vector<std::uint8_t> kOlder{42, 42};

std::vector<std::string> Names(std::initializer_list<const char*> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

TEST(WriteFileSafelyTest, ReplacesTheFileAndLeavesNothingBehind) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const SafeWriteResult result = WriteFileSafely(target, kNew);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(result.file, target);
    EXPECT_FALSE(result.backup);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis"}));
}

TEST(WriteFileSafelyTest, AnInterruptionAtAnyByteKeepsTheFileAndItsBackup) {
    for (const bool refuseLinks : {false, true}) {
        SCOPED_TRACE(refuseLinks ? "links refused" : "links made");
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        // The new file's bytes go out first; where links are refused, then the backup's copy of
        // the old file.
        const std::size_t bytesOut = kNew.size() + (refuseLinks ? kOld.size() : 0);
        for (std::size_t k = 0; k < bytesOut; ++k) {
            SafeWriteOptions options;
            options.keepBackup = true;
            options.failAfterBytes = k;
            options.refuseLinks = refuseLinks;
            EXPECT_THROW(WriteFileSafely(target, kNew, options), FileError) << k;
            EXPECT_EQ(ReadBytes(target), kOld) << k;
            EXPECT_EQ(ReadBytes(backup), kOlder) << k;
            EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}))
                << k;
        }
    }
}

// The backup is the replaced file itself under a second name (a hard link), or a copy of it
// where the file system refuses links.
TEST(WriteFileSafelyTest, TheBackupIsTheOldFileOrACopyOfIt) {
    for (const bool refuseLinks : {false, true}) {
        SCOPED_TRACE(refuseLinks ? "links refused" : "links made");
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        folder.Write("campgn01.mis.bak", kOlder);
        const std::optional<FileState> old = StateAt(target);
        SafeWriteOptions options;
        options.keepBackup = true;
        options.refuseLinks = refuseLinks;
        WriteFileSafely(target, kNew, options);
        const std::optional<FileState> backup = StateAt(BackupPathFor(target));
        ASSERT_TRUE(old && backup);
        EXPECT_EQ(backup->node == old->node, !refuseLinks);
        EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
        EXPECT_EQ(ReadBytes(target), kNew);
        EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}));
    }
}

TEST(WriteFileSafelyTest, ABackupThatIsTheFileItselfStaysTheOldFile) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::create_hard_link(target, BackupPathFor(target));
    SafeWriteOptions options;
    options.keepBackup = true;
    WriteFileSafely(target, kNew, options);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}));
}

// The check reads the held file in pieces, and must come to the hash of the whole file as it
// was read.
TEST(WriteFileSafelyTest, AFileChangedSinceItWasReadIsLeftAsItIs) {
    const TemporaryFolder folder;
    std::vector<std::uint8_t> read(200003);
    std::iota(read.begin(), read.end(), std::uint8_t{1});
    const auto target = folder.Write("campgn01.mis", read);
    const auto modified = fs::last_write_time(target);
    ContentHasher hasher;
    hasher.Add(read);
    SafeWriteOptions options;
    options.keepBackup = true;
    options.unchangedSince = SnapshotOf(*StateAt(target), hasher.Value());

    // One byte late in the file changed, its time kept.
    std::vector<std::uint8_t> changed = read;
    changed[150000] ^= 1;
    folder.Write("campgn01.mis", changed);
    fs::last_write_time(target, modified);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, options); },
                ThrowsMessage<FileError>(
                    DisplayName(target) +
                    ": cannot be written: it has changed since it was opened; open it again"));
    EXPECT_EQ(ReadBytes(target), changed);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis"}));

    // The bytes as they were read, at a time that the snapshot knows (not every system sets
    // the time as finely as it keeps it).
    folder.Write("campgn01.mis", read);
    options.unchangedSince = SnapshotOf(*StateAt(target), hasher.Value());
    WriteFileSafely(target, kNew, options);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), read);
}

TEST(WriteFileSafelyTest, KeepsOneGenerationOfBackup) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    SafeWriteOptions options;
    options.keepBackup = true;
    EXPECT_EQ(WriteFileSafely(target, kNew, options).backup, BackupPathFor(target));
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kOld);
    WriteFileSafely(target, kOld, options);
    EXPECT_EQ(ReadBytes(BackupPathFor(target)), kNew);
    EXPECT_EQ(ReadBytes(target), kOld);
    // A new file has no previous contents to keep.
    const auto fresh = folder.Path() / "fresh.mis";
    EXPECT_FALSE(WriteFileSafely(fresh, kNew, options).backup);
    EXPECT_FALSE(fs::exists(BackupPathFor(fresh)));
}

TEST(WriteFileSafelyTest, ABackupThatCannotBeReplacedStopsTheWrite) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::create_directories(folder.Path() / "campgn01.mis.bak" / "in-the-way");
    SafeWriteOptions options;
    options.keepBackup = true;
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, options); },
                ThrowsMessage<FileError>(DisplayName(target) + ": cannot be written: its backup " +
                                         DisplayName(BackupPathFor(target)) +
                                         " cannot be made (it is a folder)"));
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}));
}

TEST(WriteFileSafelyTest, AReadOnlyFileIsRefusedAndKept) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THAT(
        [&] { WriteFileSafely(target, kNew); },
        ThrowsMessage<FileError>(StartsWith(
            DisplayName(target) + ": cannot be written: it is read-only; " + kAllowWriting)));
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis"}));
}

TEST(WriteFileSafelyTest, AReadOnlyBackupIsLeftAloneAndTheWriteRefused) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    fs::permissions(backup, fs::perms::owner_write, fs::perm_options::remove);
    SafeWriteOptions options;
    options.keepBackup = true;
    EXPECT_THAT([&] { WriteFileSafely(target, kNew, options); },
                ThrowsMessage<FileError>(
                    StartsWith(DisplayName(target) + ": cannot be written: its backup " +
                               DisplayName(backup) + " is read-only; " + kAllowWriting)));
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(ReadBytes(backup), kOlder);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}));
    // Without a backup the file may be written, and the backup stays as it is.
    WriteFileSafely(target, kNew);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(backup), kOlder);
}

TEST(WriteFileSafelyTest, AMissingFolderIsAClearError) {
    EXPECT_THROW(WriteFileSafely("/nonexistent-folder/x.mis", kNew), FileError);
}

#ifndef _WIN32
TEST(WriteFileSafelyTest, TheNewFileAndTheBackupKeepThePermissionsOfTheOld) {
    for (const bool refuseLinks : {false, true}) {
        SCOPED_TRACE(refuseLinks ? "links refused" : "links made");
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(target, ownerOnly);
        SafeWriteOptions options;
        options.keepBackup = true;
        options.refuseLinks = refuseLinks;
        WriteFileSafely(target, kNew, options);
        EXPECT_EQ(fs::status(target).permissions(), ownerOnly);
        EXPECT_EQ(fs::status(BackupPathFor(target)).permissions(), ownerOnly);
    }
}

TEST(WriteFileSafelyTest, WritesThroughALinkAndKeepsItALink) {
    const TemporaryFolder folder;
    const auto kept = folder.Write("kept/campgn01.mis", kOld);
    fs::create_directory(folder.Path() / "campaign");
    // A chain: a relative link to an absolute one, which leads to the campaign kept elsewhere.
    const auto link = folder.Path() / "campaign" / "campgn01.mis";
    fs::create_symlink(kept, folder.Path() / "campaign" / "absolute");
    fs::create_symlink("absolute", link);
    SafeWriteOptions options;
    options.keepBackup = true;
    const SafeWriteResult result = WriteFileSafely(link, kNew, options);
    EXPECT_EQ(result.file, fs::canonical(kept));
    EXPECT_EQ(result.backup, BackupPathFor(fs::canonical(kept)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "absolute");
    EXPECT_EQ(ReadBytes(kept), kNew);
    EXPECT_EQ(ReadBytes(BackupPathFor(kept)), kOld);
    EXPECT_EQ(FolderEntries(folder.Path() / "campaign"), Names({"absolute", "campgn01.mis"}));
    EXPECT_EQ(FolderEntries(folder.Path() / "kept"), Names({"campgn01.mis", "campgn01.mis.bak"}));

    // A link to no file yet makes the file it names.
    fs::create_symlink("../kept/report.txt", folder.Path() / "campaign" / "report.txt");
    WriteFileSafely(folder.Path() / "campaign" / "report.txt", kNew);
    EXPECT_EQ(ReadBytes(folder.Path() / "kept" / "report.txt"), kNew);
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "campaign" / "report.txt"));
}

TEST(WriteFileSafelyTest, LinksInACircleAreAClearError) {
    const TemporaryFolder folder;
    fs::create_symlink("b", folder.Path() / "a");
    fs::create_symlink("a", folder.Path() / "b");
    EXPECT_THAT([&] { WriteFileSafely(folder.Path() / "a", kNew); },
                ThrowsMessage<FileError>(DisplayName(folder.Path() / "a") +
                                         ": cannot be written: its links lead round in a circle"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "a"));
}

TEST(WriteFileSafelyTest, AFolderThatForbidsNewFilesIsAClearErrorAndNoOverwrite) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THAT([&] { WriteFileSafely(target, kNew); },
                ThrowsMessage<FileError>(HasSubstr(
                    "campgn01.mis: cannot be written: no new file can be made in its folder")));
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(target), kOld);
}
#endif

TEST(WriteFileSafelyTest, AFileAnotherTarvikIsWritingIsLeftToIt) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    SafeWriteOptions options;
    options.keepBackup = true;
    {
        std::optional<SystemFile> other = SystemFile::OpenToReplace(target, "the other Tarvik");
        ASSERT_TRUE(other && other->TryLock());
        EXPECT_THAT([&] { WriteFileSafely(target, kNew, options); },
                    ThrowsMessage<FileError>(DisplayName(target) +
                                             ": cannot be written: another Tarvik is writing it"));
        // The lock keeps only Tarvik writers out, never a reader.
        EXPECT_EQ(ReadFileBytes(target), kOld);
        EXPECT_EQ(ReadFileBytes(backup), kOlder);
        EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}));
    }
    WriteFileSafely(target, kNew, options);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(backup), kOld);
}

#ifdef _WIN32
// Another program's handle on a file, with the sharing it allows others.
class HeldOpen {
  public:
    HeldOpen(const fs::path& file, DWORD sharing)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen() { CloseHandle(handle_); }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// Another program's hold on the file or on its backup, whether the backup is linked or copied.
TEST(WriteFileSafelyTest, AFileOrBackupAnotherProgramHoldsOpenIsReplacedOnlyIfItAllowsThat) {
    for (const bool onBackup : {false, true}) {
        for (const bool refuseLinks : {false, true}) {
            SCOPED_TRACE(std::string(onBackup ? "backup held" : "file held") +
                         (refuseLinks ? ", links refused" : ", links made"));
            const TemporaryFolder folder;
            const auto target = folder.Write("campgn01.mis", kOld);
            const auto backup = folder.Write("campgn01.mis.bak", kOlder);
            const auto held = onBackup ? backup : target;
            SafeWriteOptions options;
            options.keepBackup = true;
            options.refuseLinks = refuseLinks;
            {
                // The simulator, say, which lets others read and write the file but not
                // delete it.
                const HeldOpen simulator(held, FILE_SHARE_READ | FILE_SHARE_WRITE);
                ASSERT_TRUE(simulator.IsOpen());
                const std::string refusal =
                    onBackup ? "its backup " + DisplayName(backup) +
                                   " cannot be made (another program has it open)"
                             : "another program has it open";
                EXPECT_THAT([&] { WriteFileSafely(target, kNew, options); },
                            ThrowsMessage<FileError>(DisplayName(target) +
                                                     ": cannot be written: " + refusal));
                EXPECT_EQ(ReadBytes(target), kOld);
                EXPECT_EQ(ReadBytes(backup), kOlder);
                EXPECT_EQ(FolderEntries(folder.Path()),
                          Names({"campgn01.mis", "campgn01.mis.bak"}));
            }
            {
                // A program that lets the file be deleted does not stand in the way of its
                // replace.
                const HeldOpen viewer(held, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
                ASSERT_TRUE(viewer.IsOpen());
                WriteFileSafely(target, kNew, options);
            }
            EXPECT_EQ(ReadBytes(target), kNew);
            EXPECT_EQ(ReadBytes(backup), kOld);
            EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis", "campgn01.mis.bak"}));
        }
    }
}
#endif

TEST(SafeFileWriterTest, PiecesOfAnySizeMakeTheWholeFile) {
    const TemporaryFolder folder;
    const auto target = folder.Write("MissionReport.txt", kOld);
    // Pieces smaller than the writer's buffer, one that fills it past its end, one larger.
    std::vector<std::uint8_t> expected;
    SafeFileWriter writer(target);
    for (const std::size_t size : {1u, 700u, 65535u, 3u, 200000u, 0u, 9u}) {
        std::vector<std::uint8_t> piece(size);
        std::iota(piece.begin(), piece.end(), static_cast<std::uint8_t>(expected.size()));
        writer.Write(piece);
        expected.insert(expected.end(), piece.begin(), piece.end());
    }
    writer.Write(std::string_view("end"));
    expected.insert(expected.end(), {'e', 'n', 'd'});
    EXPECT_EQ(ReadBytes(target), kOld);  // nothing reaches the target before the commit
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), expected);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"MissionReport.txt"}));
}

TEST(SafeFileWriterTest, AWriterThatIsNotCommittedLeavesNothingBehind) {
    const TemporaryFolder folder;
    const auto target = folder.Write("MissionReport.txt", kOld);
    {
        SafeFileWriter writer(target);
        writer.Write(std::vector<std::uint8_t>(100000, 7));
        EXPECT_TRUE(fs::exists(writer.TemporaryPath()));
        EXPECT_EQ(writer.TemporaryPath().parent_path(), target.parent_path());
    }
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"MissionReport.txt"}));
}

TEST(SafeFileWriterTest, WritersAtTheSameTimeHaveTemporaryFilesOfTheirOwn) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    SafeFileWriter first(target);
    SafeFileWriter second(target);
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    first.Write(kNew);
    second.Write(kOlder);
    second.Commit();
    EXPECT_EQ(ReadBytes(target), kOlder);
    first.Commit();
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis"}));
}

TEST(SafeFileWriterTest, AFailedWriteCannotBeCommitted) {
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    SafeWriteOptions options;
    options.failAfterBytes = 3;
    SafeFileWriter writer(target, options);
    EXPECT_THROW(writer.Write(kNew), FileError);
    EXPECT_THROW(writer.Commit(), FileError);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), Names({"campgn01.mis"}));
}

}  // namespace
}  // namespace tarvik
