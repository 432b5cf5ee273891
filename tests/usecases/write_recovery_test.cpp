// Tests of a stopped write met again: what is told, the simulator's file kept, the open after.
#include "usecases/write_recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/recording_sink.h"
#include "support/temporary_folder.h"
#include "usecases/own_writes.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const std::vector<std::uint8_t> kSimulators = MissionFileBytes(1, {StoredMission{}});
const std::vector<std::uint8_t> kMassaged = MissionFileBytes(1, {StoredMission{}, StoredMission{}});

const std::string kNew = "campgn01.mis.tarvik-0123abcd";
const std::string kReplaced = kNew + ".replaced";

// A campaign folder with the files a stopped write left, and Tarvik's record beside it.
class WriteRecoveryTest : public ::testing::Test {
  protected:
    WriteRecoveryTest() { folder_.Write("campaign/campgn01.dat", CompanionFileBytes(0, 0, 0)); }

    // A file of the campaign folder, written minutesAgo minutes ago.
    void Plant(const std::string& name, const std::vector<std::uint8_t>& bytes,
               int minutesAgo) const {
        const fs::path path = folder_.Write("campaign/" + name, bytes);
        fs::last_write_time(path,
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }

    std::vector<std::string> Campaign() const { return FolderEntries(folder_.Path() / "campaign"); }

    // A write back of the campaign as read, changed, as the window's Write makes it.
    CampaignWriteBack MassageAgain() const {
        OpenedCampaign opened = ReadCampaign(mission_);
        opened.campaign.Missions[0].TailValue = 99;
        return WriteCampaignKeepingSimulatorFile(opened, mission_, true, record_);
    }

    const TemporaryFolder folder_;
    const fs::path mission_ = folder_.Path() / "campaign" / "campgn01.mis";
    const fs::path backup_ = BackupPathFor(mission_);
    const fs::path record_ = OwnWritesRecordBeside(folder_.Path() / "config" / "settings.conf");
    RecordingSink told_;
};

// What the player is told of each kind of stopped write: what was found, where each file went.
struct ToldCase {
    const char* name;
    std::vector<std::pair<std::string, int>> planted;  // a file's name and its age in minutes
    std::string told;                                  // after the mission file's name
};

void PrintTo(const ToldCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteRecoveryToldTest : public WriteRecoveryTest,
                              public ::testing::WithParamInterface<ToldCase> {};

TEST_P(WriteRecoveryToldTest, SaysWhatWentWhere) {
    for (const auto& [name, minutesAgo] : GetParam().planted) {
        Plant(name, minutesAgo > 0 ? kSimulators : kMassaged, minutesAgo);
    }
    RecoverInterruptedWrite(mission_, {}, told_);
    EXPECT_THAT(told_.messages, ElementsAre(DisplayName(mission_) + GetParam().told));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteRecoveryToldTest,
    ::testing::Values(
        ToldCase{"Finished",
                 {{kNew, 0}, {kReplaced, 60}},
                 ": Tarvik was stopped while it wrote this file, and has now finished the write: " +
                     kNew + ", the new file, is now campgn01.mis; " + kReplaced +
                     ", the previous file, is now campgn01.mis.bak"},
        ToldCase{"FinishedAfterTheExchange",
                 {{"campgn01.mis", 0}, {kNew, 60}},
                 ": Tarvik was stopped while it wrote this file, and has now finished the write: "
                 "campgn01.mis holds the new file; " +
                     kNew + ", the previous file, is now campgn01.mis.bak"},
        ToldCase{"Undone",
                 {{"campgn01.mis", 60}, {kNew, 0}},
                 ": Tarvik was stopped while it wrote this file, and has now undone the write: "
                 "campgn01.mis is as it was; " +
                     kNew + ", a new file that is not in place, has been removed"},
        ToldCase{"PutBack",
                 {{kReplaced, 60}, {kReplaced + ".replaced", 0}},
                 ": Tarvik was stopped while it wrote this file, and has now undone the write: " +
                     kReplaced + ", the previous file, is campgn01.mis again; " + kReplaced +
                     ".replaced, a new file that is not in place, has been removed"},
        ToldCase{
            "LeftAlone",
            {{kNew, 0}},
            ": Tarvik was stopped while it wrote this file, and left files beside it: " + kNew +
                " is left as it is, as Tarvik cannot tell which file it is: rename it to "
                "campgn01.mis or campgn01.mis.bak if you want to keep it"}),
    CaseName());

// Nothing of Tarvik's beside the file: nothing is told, nothing changes.
TEST_F(WriteRecoveryTest, TellsNothingOfAFileAlone) {
    Plant("campgn01.mis", kSimulators, 60);
    Plant("campgn01.mis.bak", kSimulators, 60);
    RecoverInterruptedWrite(mission_, record_, told_);
    EXPECT_THAT(told_.messages, ::testing::IsEmpty());
    EXPECT_THAT(Campaign(), ElementsAre("campgn01.dat", "campgn01.mis", "campgn01.mis.bak"));
}

// The first massage of the simulator's file, stopped between its renames: finished, the
// simulator's file is the .bak, and the massaged file is Tarvik's own, so the next massage
// leaves that .bak as it is.
TEST_F(WriteRecoveryTest, AFinishedFirstMassageKeepsTheSimulatorsFile) {
    Plant(kNew, kMassaged, 0);
    Plant(kReplaced, kSimulators, 60);
    RecoverInterruptedWrite(mission_, record_, told_);
    EXPECT_EQ(ReadBytes(mission_), kMassaged);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);
    EXPECT_EQ(MassageAgain().simulatorFileKept, backup_);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);
}

// A massage of a file Tarvik had written, stopped between its renames: the .bak holds the
// simulator's file and stays; the previous file, Tarvik's own, goes, as the write would have let
// it go, and the player is told so.
TEST_F(WriteRecoveryTest, AFinishedMassageOfTarviksOwnFileLeavesTheBak) {
    Plant("campgn01.mis", kSimulators, 60);
    OpenedCampaign opened = ReadCampaign(mission_);
    opened.campaign.Missions[0].TailValue = 7;
    WriteCampaignKeepingSimulatorFile(opened, mission_, true, record_);
    const std::vector<std::uint8_t> firstMassage = ReadBytes(mission_);
    // The second massage, stopped with its new file beside the first massage's.
    fs::rename(mission_, folder_.Path() / "campaign" / kReplaced);
    Plant(kNew, kMassaged, 0);

    RecoverInterruptedWrite(mission_, record_, told_);
    EXPECT_THAT(told_.messages,
                ElementsAre(DisplayName(mission_) +
                            ": Tarvik was stopped while it wrote this file, and has now finished "
                            "the write: " +
                            kNew + ", the new file, is now campgn01.mis; " + kReplaced +
                            ", the previous file, has been removed, as it was one that Tarvik "
                            "wrote: campgn01.mis.bak still holds the simulator's file"));
    EXPECT_EQ(ReadBytes(mission_), kMassaged);
    EXPECT_EQ(ReadBytes(backup_), kSimulators);
    EXPECT_THAT(Campaign(), ElementsAre("campgn01.dat", "campgn01.mis", "campgn01.mis.bak"));
    EXPECT_EQ(MassageAgain().simulatorFileKept, backup_);
}

// Opening the file ends the stopped write first, and opens the campaign as it then is.
TEST_F(WriteRecoveryTest, OpensTheCampaignAsTheWriteLeftIt) {
    Plant(kNew, kMassaged, 0);
    Plant(kReplaced, kSimulators, 60);
    const OpenedCampaign opened = OpenMissionFile(mission_, record_, told_);
    EXPECT_EQ(opened.campaign.MissionCount(), 2);
    EXPECT_EQ(told_.messages.size(), 1u);
}

// A dry run only says what it found.
TEST_F(WriteRecoveryTest, SaysWhatItFoundWithoutTouchingIt) {
    Plant(kNew, kMassaged, 0);
    Plant(kReplaced, kSimulators, 60);
    EXPECT_EQ(InterruptedWriteFound(mission_),
              DisplayName(mission_) +
                  ": Tarvik was stopped while it wrote this file, and left beside it " + kNew +
                  ", " + kReplaced +
                  ", which a restore first finishes or undoes where it can "
                  "tell how");
    EXPECT_THAT(Campaign(), ElementsAre("campgn01.dat", kNew, kReplaced));
}

}  // namespace
}  // namespace tarvik::test
