#include "usecases/backup_restore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "support/campaign_bytes.h"
#include "support/temporary_folder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::FolderEntries;
using test::MissionFileBytes;
using test::ReadBytes;
using test::StoredMission;
using ::testing::ThrowsMessage;

// Two campaigns: the mission file as it is, and as its last write found it.
const std::vector<std::uint8_t> kCurrent = MissionFileBytes(0, {StoredMission{}});
const std::vector<std::uint8_t> kBackedUp = MissionFileBytes(1, {StoredMission{}, StoredMission{}});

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

    const test::TemporaryFolder folder_;
    const fs::path link_ = folder_.Path() / "campaign" / "campgn01.mis";
    const fs::path kept_ = fs::canonical(folder_.Path()) / "kept" / "campgn01.mis";
    const fs::path backup_ = BackupPathFor(kept_);
};

TEST_F(RestoreThroughALinkTest, PutsBackTheBackupBesideTheFileItLeadsTo) {
    folder_.Write("kept/campgn01.mis.bak", kBackedUp);

    const RestoreResult dryRun = RestoreBackup(link_, /*dryRun=*/true);
    EXPECT_EQ(dryRun.backup, DisplayName(backup_));
    EXPECT_FALSE(dryRun.written);
    EXPECT_EQ(ReadBytes(kept_), kCurrent);

    const RestoreResult restored = RestoreBackup(link_, /*dryRun=*/false);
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
    RestoreBackup(link_, /*dryRun=*/false);
    EXPECT_EQ(ReadBytes(kept_), kCurrent);
    EXPECT_EQ(ReadBytes(backup_), kBackedUp);
}

// A .bak beside the link is no backup of the file it leads to.
TEST_F(RestoreThroughALinkTest, TakesNoBackupBesideTheLink) {
    folder_.Write("campaign/campgn01.mis.bak", kBackedUp);
    EXPECT_THAT([&] { RestoreBackup(link_, /*dryRun=*/false); },
                ThrowsMessage<FileError>(DisplayName(link_) + ": cannot be restored: its backup " +
                                         DisplayName(backup_) +
                                         " cannot be opened: the file does not exist"));
    EXPECT_EQ(ReadBytes(kept_), kCurrent);
    EXPECT_EQ(ReadBytes(folder_.Path() / "campaign" / "campgn01.mis.bak"), kBackedUp);
}
#endif

}  // namespace
}  // namespace tarvik
