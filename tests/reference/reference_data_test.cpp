/*
 * Checks that the loader takes the path of the setup file and the game's data folder and returns
 * all the reference data in one object, and that a broken setup file ends the load before the
 * roster is read. The fixture writes the two text files into a temporary folder laid out like the
 * game's. It leaves out squadron.dat, which only the test that needs a roster adds.
 */
#include "reference/reference_data.h"

#include <gtest/gtest.h>

#include "reference/setup_error.h"
#include "support/setup_texts.h"
#include "support/squadron_bytes.h"
#include "support/temporary_folder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

TEST(GameDataDirTest, IsDataSimpatchBesideTheStartFolder) {
    EXPECT_EQ(GameDataDir("D:/Sim/Utility8"), fs::path("D:/Sim/data/simpatch"));
    // With the trailing slash the path's last element is empty, so a single parent_path() would
    // only strip the slash.
    EXPECT_EQ(GameDataDir("D:/Sim/Utility8/"), fs::path("D:/Sim/data/simpatch"));
}

class LoadReferenceDataTest : public ::testing::Test {
  protected:
    LoadReferenceDataTest() {
        folder_.WriteText("Utility8/Tarvik.ini", testing::SetupText());
        folder_.WriteText("data/simpatch/Brenlow.txt", testing::MissionParameterText());
    }

    fs::path StartFolder() const { return folder_.Path() / "Utility8"; }

    testing::TemporaryFolder folder_;
};

TEST_F(LoadReferenceDataTest, ReadsAllThreeFilesFromTheirFolders) {
    folder_.Write("data/simpatch/squadron.dat", testing::SquadronBytes({{"Jasta 5", 5, 0, 1}}));

    const ReferenceData data =
        LoadReferenceData(StartFolder() / kSetupFileName, GameDataDir(StartFolder()));

    EXPECT_EQ(data.Setup.AircraftTable[4].AircraftName, "Name 4, Mk I");
    EXPECT_EQ(data.Setup.MissionTypeTable[2].MaxAlt, 1200);
    EXPECT_EQ(data.Roster.GetSquadName(5), "Jasta 5");
}

TEST_F(LoadReferenceDataTest, ASetupFailureStopsBeforeTheRoster) {
    folder_.WriteText("Utility8/Tarvik.ini", "heading only\r\n");
    // No squadron.dat: the setup failure must come first.
    EXPECT_THROW(LoadReferenceData(StartFolder() / kSetupFileName, GameDataDir(StartFolder())),
                 SetupError);
}

}  // namespace
}  // namespace tarvik
