// Tests of the writer on disks that keep less of a file than an owner, a mode and attributes, or
// keep Windows' attributes too, whose answers the POSIX calls' table gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <ostream>
#include <system_error>
#include <utility>

#include "files/error.h"
#include "files/file_access.h"
#include "files/posix/posix_calls.h"
#include "files/read_only_text.h"
#include "files/safe_file_writer.h"
#include "support/case_name.h"
#include "support/replaced_call.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

const std::vector<std::uint8_t> kOld{1, 2, 3, 4, 5};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};
const std::vector<std::uint8_t> kOlder{42, 42};
const std::vector<std::string> kFileAndBackup{"campgn01.mis", "campgn01.mis.bak"};

// A call's answer where it fails with code.
int Refused(int code) {
    errno = code;
    return -1;
}

// What a disk answers to the calls that give a new file the old one's owner, mode and extended
// attributes: an error, or 0 where it does as it is asked.
struct Disk {
    const char* name;
    int owner;
    int mode;
    int attributeList;
    int attributeSet;
    // Whether the write is refused, saying that the call was not permitted: to root alone, or to
    // anyone.
    bool refusedToRoot;
    bool refused;
};

void PrintTo(const Disk& disk, std::ostream* out) {
    *out << disk.name;
}

// The disk's answers in place of the system's, for as long as it lives.
class Answering {
  public:
    explicit Answering(const Disk& disk)
        : owner_(ThePosixCalls().fchown,
                 [code = disk.owner](int file, uid_t owner, gid_t group) {
                     return code == 0 ? ::fchown(file, owner, group) : Refused(code);
                 }),
          mode_(ThePosixCalls().fchmod,
                [code = disk.mode](int file, mode_t mode) {
                    return code == 0 ? ::fchmod(file, mode) : Refused(code);
                }),
          list_(ThePosixCalls().flistxattr,
                [code = disk.attributeList](int file, char* names, std::size_t size) {
                    return code == 0 ? ::flistxattr(file, names, size) : Refused(code);
                }),
          set_(ThePosixCalls().fsetxattr,
               [code = disk.attributeSet](int file, const char* name, const void* value,
                                          std::size_t size, int flags) {
                   return code == 0 ? ::fsetxattr(file, name, value, size, flags) : Refused(code);
               }) {}

  private:
    ReplacedCall<int(int, uid_t, gid_t)> owner_;
    ReplacedCall<int(int, mode_t)> mode_;
    ReplacedCall<ssize_t(int, char*, std::size_t)> list_;
    ReplacedCall<int(int, const char*, const void*, std::size_t, int)> set_;
};

class KeptMetadataTest : public ::testing::TestWithParam<Disk> {};

// What a file system keeps none of is no failure: the write goes through wherever a copy of the
// file by the same user would. A refusal where the file system keeps what was refused is one,
// and leaves the file and its backup as they were.
TEST_P(KeptMetadataTest, WhatTheDiskKeepsNoneOfFailsNoWrite) {
    const Disk& disk = GetParam();
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    const char kept[] = "kept";
    setxattr(target.c_str(), "user.tarvik", kept, sizeof kept, 0);  // where the disk keeps it
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const bool refused = disk.refused || (disk.refusedToRoot && geteuid() == 0);
    {
        const Answering answering(disk);
        if (refused) {
            EXPECT_THAT([&] { WriteFileSafely(target, kNew, {.keepBackup = true}); },
                        ThrowsMessage<FileError>(DisplayName(target) +
                                                 ": cannot be written: Operation not permitted"));
        } else {
            WriteFileSafely(target, kNew, {.keepBackup = true});
        }
    }
    EXPECT_EQ(ReadBytes(target), refused ? kOld : kNew);
    EXPECT_EQ(ReadBytes(backup), refused ? kOlder : kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, KeptMetadataTest,
    ::testing::Values(
        // FAT through fusefat: no owners, no modes, no extended attributes.
        Disk{"Fat", ENOSYS, ENOSYS, ENOTSUP, ENOTSUP, false, false},
        // A file system that lists the old file's attributes but keeps them on no new file.
        Disk{"NoAttributesOnNewFiles", 0, 0, 0, ENOTSUP, false, false},
        // Only root may give a file away: anyone else's new file stays their own, but root is
        // refused nothing where owners are kept.
        Disk{"OwnerRefused", EPERM, 0, 0, 0, true, false},
        // Its owner may always set a file's mode: a refusal where the new file is the user's
        // own is a fault.
        Disk{"ModeRefusedOnTheUsersOwnFile", 0, EPERM, 0, 0, false, true}),
    CaseName());

// exFAT mounted by root, as the player sees it: every file shown as root's with one mode for
// all, and an owner or a mode refused to anyone else (EPERM), though the player may write the
// files. (Run as nobody by as_unprivileged_user.sh, when the tests run as root.)
TEST(UnprivilegedWriteTest, AFileOnADiskMountedByRootIsWritten) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the disk refuses only users but root: run as another user";
    }
    const TemporaryFolder folder;
    const auto target = folder.Write("campgn01.mis", kOld);
    const auto backup = folder.Write("campgn01.mis.bak", kOlder);
    const Answering answering(
        Disk{"ExFatMountedByRoot", EPERM, EPERM, ENOTSUP, ENOTSUP, false, false});
    const ReplacedCall<int(int, struct stat*)> shownAsRoots(
        ThePosixCalls().fstat, [](int file, struct stat* info) {
            const int result = ::fstat(file, info);
            info->st_uid = 0;
            return result;
        });
    WriteFileSafely(target, kNew, {.keepBackup = true});
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(ReadBytes(backup), kOld);
    EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
}

// NTFS as ntfs-3g shows it: Windows' attributes of each file in its attribute
// system.ntfs_attrib_be, four bytes, the most significant first. A new file has Archive alone.
class NtfsAttributes {
  public:
    static constexpr std::uint32_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04,
                                   kArchive = 0x20, kNotIndexed = 0x2000;

    NtfsAttributes()
        : ofOpen_(ThePosixCalls().fgetxattr,
                  [this](int file, const char* name, void* value, std::size_t size) -> ssize_t {
                      struct stat info {};
                      if (!IsTheirs(name) || ::fstat(file, &info) != 0) {
                          return ::fgetxattr(file, name, value, size);
                      }
                      return Read(info, value, size);
                  }),
          ofNamed_(
              ThePosixCalls().getxattr,
              [this](const char* path, const char* name, void* value, std::size_t size) -> ssize_t {
                  struct stat info {};
                  if (!IsTheirs(name) || ::stat(path, &info) != 0) {
                      return ::getxattr(path, name, value, size);
                  }
                  return Read(info, value, size);
              }),
          given_(ThePosixCalls().fsetxattr, [this](int file, const char* name, const void* value,
                                                   std::size_t size, int flags) {
              struct stat info {};
              if (!IsTheirs(name) || ::fstat(file, &info) != 0) {
                  return ::fsetxattr(file, name, value, size, flags);
              }
              if (size != 4) {
                  return Refused(EINVAL);
              }
              const auto* bytes = static_cast<const unsigned char*>(value);
              attributes_[Key(info)] = std::uint32_t{bytes[0]} << 24 |
                                       std::uint32_t{bytes[1]} << 16 |
                                       std::uint32_t{bytes[2]} << 8 | bytes[3];
              return 0;
          }) {}

    void Set(const fs::path& file, std::uint32_t attributes) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        attributes_[Key(info)] = attributes;
    }
    std::uint32_t Of(const fs::path& file) const {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        const auto found = attributes_.find(Key(info));
        return found == attributes_.end() ? kArchive : found->second;
    }

  private:
    using FileKey = std::pair<dev_t, ino_t>;
    static FileKey Key(const struct stat& info) { return {info.st_dev, info.st_ino}; }
    static bool IsTheirs(const char* name) {
        return std::strcmp(name, "system.ntfs_attrib_be") == 0;
    }
    ssize_t Read(const struct stat& info, void* value, std::size_t size) const {
        if (size < 4) {
            return Refused(ERANGE);
        }
        const auto found = attributes_.find(Key(info));
        const std::uint32_t attributes = found == attributes_.end() ? kArchive : found->second;
        auto* bytes = static_cast<unsigned char*>(value);
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<unsigned char>(attributes >> (24 - 8 * i));
        }
        return 4;
    }

    std::map<FileKey, std::uint32_t> attributes_;
    ReplacedCall<ssize_t(int, const char*, void*, std::size_t)> ofOpen_;
    ReplacedCall<ssize_t(const char*, const char*, void*, std::size_t)> ofNamed_;
    ReplacedCall<int(int, const char*, const void*, std::size_t, int)> given_;
};

// The new file keeps the attributes a player or the simulator may have set in Windows, as a
// replace in Windows keeps them; the backup, the previous file itself, has its own.
TEST(WindowsAttributesTest, TheNewFileKeepsHiddenSystemArchiveAndNotIndexed) {
    using A = NtfsAttributes;
    for (const std::uint32_t attributes :
         {A::kHidden | A::kArchive, A::kSystem,
          A::kHidden | A::kSystem | A::kArchive | A::kNotIndexed, std::uint32_t{0}}) {
        SCOPED_TRACE(attributes);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        NtfsAttributes ntfs;
        ntfs.Set(target, attributes);
        WriteFileSafely(target, kNew, {.keepBackup = true});
        EXPECT_EQ(ReadBytes(target), kNew);
        EXPECT_EQ(ntfs.Of(target), attributes);
        EXPECT_EQ(ntfs.Of(backup), attributes);
    }
}

// A mission file or a backup made Read-only in Windows is refused as read-only, in the words a
// player knows from Windows, whatever else its attributes hold.
TEST(WindowsAttributesTest, AFileOrBackupMadeReadOnlyIsRefusedAndKept) {
    for (const bool ofBackup : {false, true}) {
        SCOPED_TRACE(ofBackup ? "the backup" : "the file");
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        NtfsAttributes ntfs;
        ntfs.Set(ofBackup ? backup : target,
                 NtfsAttributes::kReadOnly | NtfsAttributes::kHidden | NtfsAttributes::kArchive);
        const std::string refusal =
            ofBackup ? "its backup " + DisplayName(backup) + " " + ReadOnlyInWindowsText()
                     : "it " + ReadOnlyInWindowsText();
        EXPECT_THAT(
            [&] { WriteFileSafely(target, kNew, {.keepBackup = true}); },
            ThrowsMessage<FileError>(DisplayName(target) + ": cannot be written: " + refusal));
        EXPECT_EQ(ReadBytes(target), kOld);
        EXPECT_EQ(ReadBytes(backup), kOlder);
        EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    }
}

// A look at the attributes that fails, even as "no such file", never lets a file be replaced
// that might be Read-only.
TEST(WindowsAttributesTest, ALookThatFailsRefusesTheWrite) {
    for (const int code : {EIO, ENOENT}) {
        SCOPED_TRACE(code);
        const TemporaryFolder folder;
        const auto target = folder.Write("campgn01.mis", kOld);
        const auto backup = folder.Write("campgn01.mis.bak", kOlder);
        const ReplacedCall<ssize_t(const char*, const char*, void*, std::size_t)> failing(
            ThePosixCalls().getxattr,
            [code](const char*, const char*, void*, std::size_t) -> ssize_t {
                return Refused(code);
            });
        EXPECT_THAT([&] { WriteFileSafely(target, kNew, {.keepBackup = true}); },
                    ThrowsMessage<FileError>(DisplayName(target) + ": cannot be written: " +
                                             std::generic_category().message(code)));
        EXPECT_EQ(ReadBytes(target), kOld);
        EXPECT_EQ(ReadBytes(backup), kOlder);
        EXPECT_EQ(FolderEntries(folder.Path()), kFileAndBackup);
    }
}

}  // namespace
}  // namespace tarvik::test
