// Tests of Tarvik's own writes: the simulator's file kept as the .bak, the record and restore.
#include "usecases/own_writes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/discarding_sink.h"
#include "support/temporary_folder.h"
#include "usecases/backup_restore.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The campaign as the simulator wrote it, and as it writes it after the next mission flown.
const std::vector<std::uint8_t> kSimulators = MissionFileBytes(1, {StoredMission{}});
const std::vector<std::uint8_t> kSimulatorsNext =
    MissionFileBytes(1, {StoredMission{}, StoredMission{}});

// A campaign in a folder of its own, and Tarvik's record in a settings folder beside it.
class OwnWritesTest : public ::testing::Test {
  protected:
    OwnWritesTest() { WriteCampaign(mission_, kSimulators); }

    void WriteCampaign(const fs::path& mission, const std::vector<std::uint8_t>& bytes) const {
        folder_.Write(fs::relative(mission, folder_.Path()).string(), bytes);
        folder_.Write(fs::relative(mission.parent_path() / "campgn01.dat", folder_.Path()).string(),
                      CompanionFileBytes(0, 0, 0));
    }

    // Opens the mission file, changes the campaign as a massage would (each time otherwise) and
    // writes it back, keeping a backup as the window does.
    CampaignWriteBack Massage(const fs::path& mission, bool keepBackup = true) {
        OpenedCampaign opened = ReadCampaign(mission);
        opened.campaign.Missions[0].TailValue = ++massages_;
        return WriteCampaignKeepingSimulatorFile(opened, mission, keepBackup, record_);
    }
    CampaignWriteBack Massage() { return Massage(mission_); }

    const TemporaryFolder folder_;
    const fs::path mission_ = folder_.Path() / "campaign" / "campgn01.mis";
    const fs::path backup_ = BackupPathFor(mission_);
    fs::path record_ = OwnWritesRecordBeside(folder_.Path() / "config" / "settings.conf");
    std::int32_t massages_ = 0;
    DiscardingSink discarded_;
};

// A campaign massaged, then opened and massaged once more: the .bak still holds the simulator's
// file, and restore puts that back. Only then is the mission file the simulator's again.
TEST_F(OwnWritesTest, TwoMassagesInARowKeepTheSimulatorsFile) {
    const CampaignWriteBack first = Massage();
    EXPECT_EQ(first.written.backup, backup_);
    EXPECT_EQ(first.simulatorFileKept, std::nullopt);
    EXPECT_EQ(first.recordProblem, "");
    const auto firstMassaged = ReadBytes(mission_);

    const CampaignWriteBack second = Massage();
    EXPECT_EQ(second.written.backup, std::nullopt);
    EXPECT_EQ(second.simulatorFileKept, backup_);
    EXPECT_EQ(second.recordProblem, "");
    const auto secondMassaged = ReadBytes(mission_);
    EXPECT_NE(secondMassaged, firstMassaged);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);

    RestoreBackup(mission_, /*dryRun=*/false, discarded_);
    EXPECT_EQ(ReadBytes(mission_), kSimulators);
    EXPECT_EQ(ReadBytes(backup_), secondMassaged);
    // A second restore swaps back: the massaged file, though written anew, is still Tarvik's.
    RestoreBackup(mission_, /*dryRun=*/false, discarded_);
    EXPECT_EQ(ReadBytes(mission_), secondMassaged);
    EXPECT_EQ(Massage().simulatorFileKept, backup_);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);

    // Restored, the mission file is the simulator's again, and the next massage keeps it.
    RestoreBackup(mission_, /*dryRun=*/false, discarded_);
    EXPECT_EQ(Massage().simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);
}

// The player flew a mission since: the simulator wrote the file Tarvik had written, and the .bak
// takes the simulator's new file.
TEST_F(OwnWritesTest, AFileTheSimulatorWroteSinceIsTheSimulators) {
    Massage();
    WriteCampaign(mission_, kSimulatorsNext);
    const CampaignWriteBack written = Massage();
    EXPECT_EQ(written.written.backup, backup_);
    EXPECT_EQ(written.simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), kSimulatorsNext);
}

// A massage without a backup leaves the .bak as it is anyway: over Tarvik's own file the .bak
// still holds the simulator's, and the next massage keeps it; over the simulator's file, lost
// then, the .bak holds no file of the simulator's that the record could vouch for.
TEST_F(OwnWritesTest, AWriteWithoutABackupKeepsTheRecordTrue) {
    Massage();
    EXPECT_EQ(Massage(mission_, /*keepBackup=*/false).simulatorFileKept, std::nullopt);
    EXPECT_EQ(Massage().simulatorFileKept, backup_);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);

    WriteCampaign(mission_, kSimulatorsNext);
    Massage(mission_, /*keepBackup=*/false);
    const auto massaged = ReadBytes(mission_);
    EXPECT_EQ(Massage().simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), massaged);
}

// What stands in the .bak's place when Tarvik's own file is massaged again.
TEST_F(OwnWritesTest, OnlyAPlainFileIsKeptAsTheSimulatorsFile) {
    Massage();
    fs::remove(backup_);
    const auto massaged = ReadBytes(mission_);
    // With no .bak there is no simulator's file to keep: the file replaced becomes the .bak.
    EXPECT_EQ(Massage().simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), massaged);
    // And that .bak, Tarvik's own file, is no simulator's either.
    const auto again = ReadBytes(mission_);
    EXPECT_EQ(Massage().simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), again);
    // A folder there is none: the write is refused as it always was, the .bak being no file.
    fs::remove(backup_);
    fs::create_directory(backup_);
    const auto before = ReadBytes(mission_);
    EXPECT_THROW(Massage(), FileError);
    EXPECT_EQ(ReadBytes(mission_), before);
}

// Without a settings folder there is no record: every massage keeps the file it replaces.
TEST_F(OwnWritesTest, WithoutASettingsFolderNothingIsRecorded) {
    record_.clear();
    Massage();
    const auto massaged = ReadBytes(mission_);
    EXPECT_EQ(Massage().simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), massaged);
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"campaign"});
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const fs::path& file) {
    const auto bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// Tarvik cannot tell its own file once its record is gone or cannot be read: the massage does
// as it did before there was a record, and the file replaced becomes the .bak.
struct CannotTellCase {
    const char* name;
    std::function<void(const fs::path& record)> spoil;
};

void PrintTo(const CannotTellCase& cannotTell, std::ostream* out) {
    *out << cannotTell.name;
}

class CannotTellTest : public OwnWritesTest,
                       public ::testing::WithParamInterface<CannotTellCase> {};

TEST_P(CannotTellTest, KeepsTheFileReplacedAsBefore) {
    Massage();
    GetParam().spoil(record_);
    const auto massaged = ReadBytes(mission_);
    const CampaignWriteBack written = Massage();
    EXPECT_EQ(written.written.backup, backup_);
    EXPECT_EQ(written.simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), massaged);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CannotTellTest,
    ::testing::Values(CannotTellCase{"Deleted", [](const fs::path& record) { fs::remove(record); }},
                      CannotTellCase{"AFolderInItsPlace",
                                     [](const fs::path& record) {
                                         fs::remove(record);
                                         fs::create_directory(record);
                                     }},
                      CannotTellCase{"AFileOfAnotherKind",
                                     [](const fs::path& record) {
                                         WriteText(record, "StartFolder=C:\\Sim\r\n");
                                     }},
                      CannotTellCase{"NamingNoFileInUtf8",
                                     [](const fs::path& record) {
                                         std::string text = ReadText(record);
                                         const std::size_t folder = text.find("campaign");
                                         ASSERT_NE(folder, std::string::npos);
                                         WriteText(record, text.insert(folder, "\xff\xfe"));
                                     }},
                      CannotTellCase{"LargerThanARecordCanBe",
                                     [](const fs::path& record) {
                                         std::string text = ReadText(record);
                                         while (text.size() <= (1 << 16)) {
                                             text += "# a line of a record far too long\n";
                                         }
                                         WriteText(record, text);
                                     }}),
    CaseName());

// The campaign is written whatever becomes of the record, and the player is told what a record
// that cannot be written means.
TEST_F(OwnWritesTest, ARecordThatCannotBeWrittenFailsNothing) {
    folder_.WriteText("config", "a file where the settings folder would be");
    const CampaignWriteBack written = Massage();
    EXPECT_EQ(written.written.backup, backup_);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);
    EXPECT_NE(ReadBytes(mission_), kSimulators);
    EXPECT_THAT(written.recordProblem,
                HasSubstr(DisplayName(folder_.Path() / "config") + ": cannot be made: "));
    EXPECT_THAT(written.recordProblem,
                HasSubstr("; the campaign was written all the same (" + DisplayName(mission_) +
                          "), but a further massage of it will take it for the simulator's file"));
}

// The record keeps the last forty files written; an older one counts as the simulator's again.
TEST_F(OwnWritesTest, TheRecordKeepsTheLastFortyFiles) {
    int others = 0;
    const auto massageOthers = [&](int count) {
        for (; count > 0; --count, ++others) {
            const fs::path mission = folder_.Path() / std::to_string(others) / "campgn01.mis";
            WriteCampaign(mission, kSimulators);
            Massage(mission);
        }
    };
    Massage();
    massageOthers(39);
    EXPECT_EQ(Massage().simulatorFileKept, backup_);
    massageOthers(40);
    const auto massaged = ReadBytes(mission_);
    EXPECT_EQ(Massage().simulatorFileKept, std::nullopt);
    EXPECT_EQ(ReadBytes(backup_), massaged);
}

}  // namespace
}  // namespace tarvik::test
