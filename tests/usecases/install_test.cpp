// Tests of the install: the data folder, the reference files read, names in any case.
#include "usecases/install.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reference/setup_error.h"
#include "support/campaign_bytes.h"
#include "support/scoped_current_folder.h"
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

// Simulator installations under one folder, and folders that look like one but are not. Each
// holds the files that make it one; the tables in them do not matter here.
class InstallOfMissionFileTest : public ::testing::Test {
  protected:
    InstallOfMissionFileTest() {
        Installation("Sim");
        // Nested inside Sim: the nearer one is the file's.
        Installation("Sim/Mods/Other");
        // A Utility8 with Tarvik.ini but no data folder beside it is none.
        folder_.WriteText("Sim/Copy/Utility8/Tarvik.ini", "setup");
        // Nor is a data folder without Tarvik.ini in Utility8.
        folder_.WriteText("Sim/Empty/data/simpatch/Brenlow.txt", "aircraft");
        fs::create_directories(folder_.Path() / "Sim" / "Empty" / "Utility8");
    }

    void Installation(const std::string& at) const {
        folder_.WriteText(at + "/Utility8/Tarvik.ini", "setup");
        folder_.WriteText(at + "/data/simpatch/Brenlow.txt", "aircraft");
    }
    fs::path At(const std::string& inside) const { return folder_.Path() / fs::path(inside); }

    TemporaryFolder folder_;
};

TEST_F(InstallOfMissionFileTest, IsTheFirstFolderAboveTheFileThatIsAnInstallation) {
    const struct {
        const char* missionFile;
        const char* installation;  // none when empty
    } cases[] = {{"Sim/campaign/campgn01.mis", "Sim"},
                 {"Sim/campgn01.mis", "Sim"},
                 {"Sim/campaign/spring 1917/campgn01.mis", "Sim"},
                 {"Sim/Mods/Other/campaign/campgn01.mis", "Sim/Mods/Other"},
                 {"Sim/Copy/campaign/campgn01.mis", "Sim"},
                 {"Sim/Empty/campaign/campgn01.mis", "Sim"},
                 {"Loose/campgn01.mis", ""}};
    for (const auto& [missionFile, installation] : cases) {
        SCOPED_TRACE(missionFile);
        const std::optional<Install> install = InstallOfMissionFile(At(missionFile));
        if (std::string(installation).empty()) {
            EXPECT_EQ(install, std::nullopt);
            continue;
        }
        ASSERT_NE(install, std::nullopt);
        EXPECT_EQ(install->startDir, At(installation) / "Utility8");
        EXPECT_EQ(install->setupFile, At(installation) / "Utility8" / "Tarvik.ini");
        EXPECT_EQ(install->gameDataDir, At(installation) / "data" / "simpatch");
    }
}

// A file named from the current folder, as a player types it, is gone up from by name.
TEST_F(InstallOfMissionFileTest, IsFoundFromAFileNamedFromTheCurrentFolder) {
    const ScopedCurrentFolder utility8(At("Sim/Mods/Other/Utility8"));
    const std::optional<Install> install =
        InstallOfMissionFile(fs::path("..") / ".." / ".." / "campaign" / "campgn01.mis");
    ASSERT_NE(install, std::nullopt);
    EXPECT_EQ(install->startDir, At("Sim/Utility8"));
}

// The Utility8 folder beside the campaign folder is where the player is asked to look, whether
// it holds Tarvik.ini yet or not.
TEST_F(InstallOfMissionFileTest, StartFolderBesideIsTheUtility8NextToTheCampaignFolder) {
    EXPECT_EQ(StartFolderBeside(At("Sim/Empty/campaign/campgn01.mis")), At("Sim/Empty/Utility8"));
    EXPECT_EQ(StartFolderBeside(At("Sim/campaign/campgn01.mis")), At("Sim/Utility8"));
    EXPECT_EQ(StartFolderBeside(At("Sim/campaign/spring 1917/campgn01.mis")), std::nullopt);
    EXPECT_EQ(StartFolderBeside(At("Loose/campgn01.mis")), std::nullopt);
}

#ifndef _WIN32
// An installation whose installer chose other cases is one all the same (Windows finds such
// names itself).
TEST(InstallOfMissionFileCaseTest, FindsNamesWhateverTheCaseOfTheirLetters) {
    const TemporaryFolder folder;
    folder.WriteText("Sim/UTILITY8/TARVIK.INI", "setup");
    folder.WriteText("Sim/Data/SimPatch/BRENLOW.TXT", "aircraft");
    const fs::path mission = folder.Path() / "Sim" / "campaign" / "campgn01.mis";
    const std::optional<Install> install = InstallOfMissionFile(mission);
    ASSERT_NE(install, std::nullopt);
    EXPECT_EQ(install->startDir, folder.Path() / "Sim" / "UTILITY8");
    EXPECT_EQ(install->gameDataDir, folder.Path() / "Sim" / "Data" / "SimPatch");
    EXPECT_EQ(StartFolderBeside(mission), folder.Path() / "Sim" / "UTILITY8");
}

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
