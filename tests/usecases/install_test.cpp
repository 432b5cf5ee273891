// Tests of the install: the data folder, the reference files read, names in any case.
#include "usecases/install.h"

#include <gtest/gtest.h>

#include "reference/setup_error.h"
#include "support/campaign_bytes.h"
#include "support/setup_texts.h"
#include "support/squadron_bytes.h"
#include "support/temporary_folder.h"
#include "usecases/kept_files.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

TEST(GameDataDirTest, IsDataSimpatchBesideTheStartFolder) {
    EXPECT_EQ(GameDataDir("D:/Sim/Utility8"), fs::path("D:/Sim/data/simpatch"));
    EXPECT_EQ(GameDataDir("D:/Sim/Utility8/"), fs::path("D:/Sim/data/simpatch"));
}

class LoadReferenceDataTest : public ::testing::Test {
  protected:
    LoadReferenceDataTest() {
        folder_.WriteText("Utility8/Tarvik.ini", SetupText());
        folder_.WriteText("data/simpatch/Brenlow.txt", MissionParameterText());
    }

    fs::path StartFolder() const { return folder_.Path() / "Utility8"; }

    TemporaryFolder folder_;
};

TEST_F(LoadReferenceDataTest, ReadsAllThreeFilesFromTheirFolders) {
    folder_.Write("data/simpatch/squadron.dat", SquadronBytes({{"Jasta 5", 5, 0, 1}}));

    const ReferenceData data = LoadReferenceData(LocateInstall(StartFolder()));

    EXPECT_EQ(data.setup.AircraftTable[4].AircraftName, "Name 4, Mk I");
    EXPECT_EQ(data.setup.MissionTypeTable[2].MaxAlt, 1200);
    EXPECT_EQ(data.roster.GetSquadName(5), "Jasta 5");
}

TEST_F(LoadReferenceDataTest, ASetupFailureStopsBeforeTheRoster) {
    folder_.WriteText("Utility8/Tarvik.ini", "heading only\r\n");
    // No squadron.dat: the setup failure must come first.
    EXPECT_THROW(LoadReferenceData(LocateInstall(StartFolder())), SetupError);
}

#ifndef _WIN32
// An install whose installer chose other cases than the names Tarvik fixes (Windows finds
// such names itself).
TEST(ReferenceFileNamesTest, AreFoundWhateverTheCaseOfTheirLetters) {
    const TemporaryFolder folder;
    const fs::path setup = folder.WriteText("Utility8/TARVIK.INI", SetupText());
    const fs::path brenlow = folder.WriteText("Data/SimPatch/BRENLOW.TXT", MissionParameterText());
    const fs::path squadrons =
        folder.Write("Data/SimPatch/SQUADRON.DAT", SquadronBytes({{"Jasta 5", 5, 0, 1}}));
    const fs::path mission = folder.Write("campaign/CAMPGN01.MIS", MissionFileBytes(0, {}));
    const fs::path companion = folder.Write("campaign/CAMPGN01.DAT", CompanionFileBytes(0, 0, 0));
    const fs::path startDir = folder.Path() / "Utility8";

    const Install install = LocateInstall(startDir);
    EXPECT_EQ(install.gameDataDir, folder.Path() / "Data" / "SimPatch");
    const ReferenceData data = LoadReferenceData(install);
    EXPECT_EQ(data.roster.GetSquadName(5), "Jasta 5");
    // What nothing may be written over is what was read, by the names found.
    EXPECT_EQ(FilesRead(ReadCampaign(mission), install),
              (std::vector<fs::path>{mission, companion, setup, brenlow, squadrons}));
}
#endif

}  // namespace
}  // namespace tarvik::test
