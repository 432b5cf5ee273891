// Tests of restore: the swap with the backup, its refusals and failures, through a link.
#include "usecases/backup_restore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/system_file.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/recording_sink.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

// Two campaigns: the mission file as it is, and as its last write found it.
const std::vector<std::uint8_t> kCurrent = MissionFileBytes(0, {StoredMission{}});
const std::vector<std::uint8_t> kBackedUp = MissionFileBytes(1, {StoredMission{}, StoredMission{}});

// The bytes with count zeros after them.
std::vector<std::uint8_t> WithBytesAfter(std::vector<std::uint8_t> bytes, std::size_t count) {
    bytes.resize(bytes.size() + count, 0);
    return bytes;
}

// A mission file in a folder of its own; each test puts beside it the backup it needs.
class RestoreTest : public ::testing::Test {
  protected:
    RestoreTest() { folder_.Write("campgn01.mis", kCurrent); }

    // The two files, and nothing else beside them.
    void ExpectFiles(const std::vector<std::uint8_t>& mission,
                     const std::vector<std::uint8_t>& backup) const {
        EXPECT_EQ(ReadBytes(mission_), mission);
        EXPECT_EQ(ReadBytes(backup_), backup);
        EXPECT_EQ(FolderEntries(folder_.Path()),
                  (std::vector<std::string>{"campgn01.mis", "campgn01.mis.bak"}));
    }

    const TemporaryFolder folder_;
    const fs::path mission_ = folder_.Path() / "campgn01.mis";
    const fs::path backup_ = BackupPathFor(mission_);
    RecordingSink told_;
};

TEST_F(RestoreTest, SwapsTheFileAndItsBackup) {
    folder_.Write("campgn01.mis.bak", kBackedUp);

    const RestoreResult dryRun = RestoreBackup(mission_, /*dryRun=*/true, told_);
    EXPECT_EQ(dryRun.missionFile, DisplayName(mission_));
    EXPECT_EQ(dryRun.backup, DisplayName(backup_));
    EXPECT_FALSE(dryRun.written);
    EXPECT_FALSE(dryRun.replacedKept);
    ExpectFiles(kCurrent, kBackedUp);

    const RestoreResult restored = RestoreBackup(mission_, /*dryRun=*/false, told_);
    EXPECT_TRUE(restored.written);
    EXPECT_TRUE(restored.replacedKept);
    ExpectFiles(kBackedUp, kCurrent);

    // A second restore swaps back.
    RestoreBackup(mission_, /*dryRun=*/false, told_);
    ExpectFiles(kCurrent, kBackedUp);
}

// A restore that stands but could not remove a file of its own beside the mission file names it.
TEST_F(RestoreTest, NamesAFileOfItsOwnThatItCouldNotRemove) {
    folder_.Write("campgn01.mis.bak", kBackedUp);
    FaultyFileSystem files;
    files.cannotExchange = files.cannotRenameWithoutReplacing = true;
    files.failRemovals = true;
    const RestoreResult restored = RestoreBackup(mission_, /*dryRun=*/false, told_, {}, files);
    EXPECT_EQ(ReadBytes(mission_), kBackedUp);
    EXPECT_EQ(ReadBytes(backup_), kCurrent);
    ASSERT_EQ(restored.warnings.size(), 1U);
    EXPECT_THAT(restored.warnings[0],
                ::testing::StartsWith(DisplayName(mission_) + " was written, but " +
                                      DisplayName(mission_) + ".tarvik-"));
}

// The replace fails: the mission file and its backup stay as they were, nothing beside them.
TEST_F(RestoreTest, ThatFailsLeavesBothFiles) {
    folder_.Write("campgn01.mis.bak", kBackedUp);
    FaultyFileSystem files;
    files.failReplace = true;
    EXPECT_THAT([&] { RestoreBackup(mission_, /*dryRun=*/false, told_, {}, files); },
                ThrowsMessage<FileError>(DisplayName(mission_) +
                                         ": cannot be written: the replace failed"));
    ExpectFiles(kCurrent, kBackedUp);
}

// Another program writes the mission file after the restore has read it, before the restore
// makes its new file: what that program wrote is kept, and so is the backup.
TEST_F(RestoreTest, LeavesAMissionFileWrittenMeanwhile) {
    folder_.Write("campgn01.mis.bak", kBackedUp);
    const std::vector<std::uint8_t> theirs = MissionFileBytes(0, {});
    FaultyFileSystem files;
    files.beforeCreate = [&] { folder_.Write("campgn01.mis", theirs); };
    EXPECT_THAT([&] { RestoreBackup(mission_, /*dryRun=*/false, told_, {}, files); },
                ThrowsMessage<FileError>(
                    DisplayName(mission_) +
                    ": cannot be written: it has changed since it was opened; open it again"));
    ExpectFiles(theirs, kBackedUp);
}

// Every byte of the .bak goes back, those after the campaign's last record too.
TEST_F(RestoreTest, PutsBackEveryByteOfTheBackup) {
    const std::vector<std::uint8_t> backedUp =
        WithBytesAfter(kBackedUp, kLargestMissionFileSize - kBackedUp.size());
    folder_.Write("campgn01.mis.bak", backedUp);
    RestoreBackup(mission_, /*dryRun=*/false, told_);
    ExpectFiles(backedUp, kCurrent);
}

// With only the .bak left, it is put back as the mission file, and stays; a dry run says so.
TEST_F(RestoreTest, PutsBackABackupLeftAlone) {
    fs::remove(mission_);
    folder_.Write("campgn01.mis.bak", kBackedUp);

    const RestoreResult dryRun = RestoreBackup(mission_, /*dryRun=*/true, told_);
    EXPECT_TRUE(dryRun.missionFileMissing);
    EXPECT_FALSE(dryRun.written);
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"campgn01.mis.bak"});

    const RestoreResult restored = RestoreBackup(mission_, /*dryRun=*/false, told_);
    EXPECT_TRUE(restored.missionFileMissing);
    EXPECT_TRUE(restored.written);
    EXPECT_FALSE(restored.replacedKept);
    ExpectFiles(kBackedUp, kBackedUp);
    EXPECT_THAT(told_.messages, ::testing::IsEmpty());

    // With neither, the mission file is missed.
    fs::remove(mission_);
    fs::remove(backup_);
    EXPECT_THAT([&] { RestoreBackup(mission_, /*dryRun=*/false, told_); },
                ThrowsMessage<FileError>(DisplayName(mission_) +
                                         ": cannot be opened: the file does not exist"));
}

// A write stopped between its renames is finished first, and told; the restore then swaps the
// file it finished with its new .bak. A dry run only tells what it found.
TEST_F(RestoreTest, EndsAStoppedWriteFirst) {
    const std::vector<std::uint8_t> written = MissionFileBytes(2, {});
    folder_.Write("campgn01.mis.bak", kBackedUp);
    fs::rename(mission_, folder_.Path() / "campgn01.mis.tarvik-0123abcd.replaced");
    fs::last_write_time(folder_.Path() / "campgn01.mis.tarvik-0123abcd.replaced",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder_.Write("campgn01.mis.tarvik-0123abcd", written);

    RestoreBackup(mission_, /*dryRun=*/true, told_);
    ASSERT_EQ(told_.messages.size(), 1u);
    EXPECT_THAT(told_.messages[0], ::testing::HasSubstr("and left beside it"));
    EXPECT_EQ(FolderEntries(folder_.Path()).size(), 3u);

    told_.messages.clear();
    RestoreBackup(mission_, /*dryRun=*/false, told_);
    ASSERT_EQ(told_.messages.size(), 1u);
    EXPECT_THAT(told_.messages[0], ::testing::HasSubstr("and has now finished the write"));
    ExpectFiles(kCurrent, written);
}

// Another program writes the backup after the restore has read it: the restore would put back
// a file that is no longer there, so nothing is written and both files stay.
TEST_F(RestoreTest, LeavesABackupWrittenMeanwhile) {
    folder_.Write("campgn01.mis.bak", kBackedUp);
    const std::vector<std::uint8_t> theirs = MissionFileBytes(0, {});
    FaultyFileSystem files;
    files.beforeCreate = [&] { folder_.Write("campgn01.mis.bak", theirs); };
    EXPECT_THAT([&] { RestoreBackup(mission_, /*dryRun=*/false, told_, {}, files); },
                ThrowsMessage<FileError>(DisplayName(mission_) +
                                         ": cannot be written: its backup " + DisplayName(backup_) +
                                         " has changed since it was read; try again"));
    ExpectFiles(kCurrent, theirs);
}

// A massage that has put its new file in place but not yet named its backup holds the file it
// replaced, under a name of its own, locked: the backup is about to change, so the restore waits
// for none of it and is refused.
TEST_F(RestoreTest, IsRefusedWhileAnotherWriteIsUnderWay) {
    folder_.Write("campgn01.mis.bak", kBackedUp);
    const fs::path aside = folder_.Write("campgn01.mis.tarvik-0badcafe", kBackedUp);
    std::optional<SystemFile> held = SystemFile::OpenToReplace(aside, DisplayName(aside));
    ASSERT_TRUE(held && held->TryLock());
    EXPECT_THAT([&] { RestoreBackup(mission_, /*dryRun=*/false, told_); },
                ThrowsMessage<FileError>(::testing::StartsWith(
                    DisplayName(mission_) + ": cannot be written: it is locked")));
    EXPECT_EQ(ReadBytes(mission_), kCurrent);
    EXPECT_EQ(ReadBytes(backup_), kBackedUp);
}

// A restore that has nothing good to put back changes nothing, in a dry run or not.
struct RestoreRefusal {
    const char* name;
    std::optional<std::vector<std::uint8_t>> backup;  // none for no backup at all
    std::function<std::string(const std::string& mission, const std::string& backup)> message;
};

void PrintTo(const RestoreRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RestoreRefusalTest : public RestoreTest,
                           public ::testing::WithParamInterface<RestoreRefusal> {};

TEST_P(RestoreRefusalTest, ChangesNothing) {
    const RestoreRefusal& c = GetParam();
    if (c.backup) {
        folder_.Write("campgn01.mis.bak", *c.backup);
    }
    const auto before = FolderEntries(folder_.Path());
    for (const bool dryRun : {true, false}) {
        EXPECT_THAT(
            [&] { RestoreBackup(mission_, dryRun, told_); },
            ThrowsMessage<FileError>(c.message(DisplayName(mission_), DisplayName(backup_))))
            << (dryRun ? "dry run" : "restore");
        EXPECT_EQ(ReadBytes(mission_), kCurrent);
        EXPECT_EQ(FolderEntries(folder_.Path()), before);
    }
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

INSTANTIATE_TEST_SUITE_P(
    Backups, RestoreRefusalTest,
    ::testing::Values(
        RestoreRefusal{"NoBackup", std::nullopt,
                       [](const std::string& mission, const std::string& backup) {
                           return mission + ": cannot be restored: its backup " + backup +
                                  " cannot be opened: the file does not exist";
                       }},
        RestoreRefusal{"SameBytes", kCurrent,
                       [](const std::string& mission, const std::string& backup) {
                           return mission + ": nothing to restore: its backup " + backup +
                                  " holds the same bytes";
                       }},
        RestoreRefusal{"TextFile", Bytes("Campaign periods: label then flight size factor\r\n"),
                       [](const std::string& mission, const std::string& backup) {
                           return backup +
                                  ": this is a text file, not a campaign mission file (those "
                                  "are the campgn??.mis files in the simulator's campaign "
                                  "folder); " +
                                  mission + " is left as it is";
                       }},
        // The whole of a .bak is put back or none of it: one beyond the largest campaign, a
        // campaign with 400 KB after it, is refused.
        RestoreRefusal{"LargerThanAnyCampaign", WithBytesAfter(kBackedUp, 400'000),
                       [](const std::string& mission, const std::string& backup) {
                           return backup + ": this is not a campaign mission file (it holds " +
                                  std::to_string(kBackedUp.size() + 400'000) +
                                  " bytes; the largest campaign takes " +
                                  std::to_string(kLargestMissionFileSize) + "); " + mission +
                                  " is left as it is";
                       }},
        // The second record of 364 bytes from byte 381 lacks its last 100: its plane types
        // begin 220 bytes in.
        RestoreRefusal{"CutShort",
                       std::vector<std::uint8_t>(kBackedUp.begin(), kBackedUp.end() - 100),
                       [](const std::string& mission, const std::string& backup) {
                           return backup +
                                  ": the file is too short for mission 1 (PlaneTypes from byte "
                                  "601 runs past its 645 bytes); " +
                                  mission + " is left as it is";
                       }}),
    CaseName());

#ifndef _WIN32  // wine shows symbolic links as plain files
// The player's campaign folder holds a link to a mission file kept elsewhere, and the backup of
// its last write lies beside that file, where the writer put it.
class RestoreThroughALinkTest : public ::testing::Test {
  protected:
    RestoreThroughALinkTest() {
        folder_.Write("kept/campgn01.mis", kCurrent);
        fs::create_directory(folder_.Path() / "campaign");
        fs::create_symlink("../kept/campgn01.mis", link_);
    }

    const TemporaryFolder folder_;
    const fs::path link_ = folder_.Path() / "campaign" / "campgn01.mis";
    const fs::path kept_ = fs::canonical(folder_.Path()) / "kept" / "campgn01.mis";
    const fs::path backup_ = BackupPathFor(kept_);
    RecordingSink told_;
};

TEST_F(RestoreThroughALinkTest, PutsBackTheBackupBesideTheFileItLeadsTo) {
    folder_.Write("kept/campgn01.mis.bak", kBackedUp);

    const RestoreResult dryRun = RestoreBackup(link_, /*dryRun=*/true, told_);
    EXPECT_EQ(dryRun.backup, DisplayName(backup_));
    EXPECT_FALSE(dryRun.written);
    EXPECT_EQ(ReadBytes(kept_), kCurrent);

    const RestoreResult restored = RestoreBackup(link_, /*dryRun=*/false, told_);
    EXPECT_EQ(restored.missionFile, DisplayName(link_));
    EXPECT_EQ(restored.backup, DisplayName(backup_));
    EXPECT_TRUE(restored.written);
    EXPECT_TRUE(restored.replacedKept);
    EXPECT_EQ(ReadBytes(kept_), kBackedUp);
    EXPECT_EQ(ReadBytes(backup_), kCurrent);
    // The link stays a link, and nothing is made beside it.
    EXPECT_EQ(fs::read_symlink(link_), "../kept/campgn01.mis");
    EXPECT_EQ(FolderEntries(folder_.Path() / "campaign"), std::vector<std::string>{"campgn01.mis"});

    // A second restore swaps back.
    RestoreBackup(link_, /*dryRun=*/false, told_);
    EXPECT_EQ(ReadBytes(kept_), kCurrent);
    EXPECT_EQ(ReadBytes(backup_), kBackedUp);
}

// A .bak beside the link is no backup of the file it leads to.
TEST_F(RestoreThroughALinkTest, TakesNoBackupBesideTheLink) {
    folder_.Write("campaign/campgn01.mis.bak", kBackedUp);
    EXPECT_THAT([&] { RestoreBackup(link_, /*dryRun=*/false, told_); },
                ThrowsMessage<FileError>(DisplayName(link_) + ": cannot be restored: its backup " +
                                         DisplayName(backup_) +
                                         " cannot be opened: the file does not exist"));
    EXPECT_EQ(ReadBytes(kept_), kCurrent);
    EXPECT_EQ(ReadBytes(folder_.Path() / "campaign" / "campgn01.mis.bak"), kBackedUp);
}
#endif

}  // namespace
}  // namespace tarvik::test
