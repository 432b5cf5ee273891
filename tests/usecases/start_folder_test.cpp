// Tests of the start folder: the folders that can be it and the one remembered.
#include "usecases/start_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/error.h"
#include "files/file_access.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

TEST(StartFolderTest, CountsWhenItHoldsTarvikIni) {
    const TemporaryFolder folder;
    folder.WriteText("Utility8/Tarvik.ini", "setup");
    folder.WriteText("Upper/TARVIK.INI", "setup");
    folder.WriteText("Other/Tarvik.dat", "not it");
    EXPECT_TRUE(HoldsSetupFile(folder.Path() / "Utility8"));
    EXPECT_TRUE(HoldsSetupFile(folder.Path() / "Upper"));
    EXPECT_FALSE(HoldsSetupFile(folder.Path() / "Other"));
    EXPECT_FALSE(HoldsSetupFile(folder.Path() / "Missing"));
    EXPECT_FALSE(HoldsSetupFile(fs::path()));
    EXPECT_EQ(FirstHoldingSetupFile({fs::path(), folder.Path() / "Other", folder.Path() / "Upper",
                                     folder.Path() / "Utility8"}),
              folder.Path() / "Upper");
    EXPECT_EQ(FirstHoldingSetupFile({folder.Path() / "Other"}), std::nullopt);
}

#ifndef _WIN32  // Windows keeps no two names that differ only in case
// Two of them, and none of the exact name, count too: the reader then says what is wrong.
TEST(StartFolderTest, CountsWhenItHoldsTwoTarvikInisThatDifferInCase) {
    const TemporaryFolder folder;
    folder.WriteText("Utility8/tarvik.ini", "setup");
    folder.WriteText("Utility8/TARVIK.INI", "setup");
    EXPECT_TRUE(HoldsSetupFile(folder.Path() / "Utility8"));
}
#endif

// The folder chosen in the window is kept for the next runs; a settings file that is missing
// or says nothing of it remembers none.
TEST(StartFolderTest, IsRememberedInASettingsFileOfItsOwn) {
    const TemporaryFolder folder;
    const fs::path settings = folder.Path() / "config" / "tarvik" / "settings.conf";
    EXPECT_EQ(RememberedStartFolder(settings), std::nullopt);
    const fs::path chosen = folder.Path() / fs::path(u8"Sim \u0141\u00f3d\u017a") / "Utility8";
    RememberStartFolder(settings, chosen);
    EXPECT_EQ(RememberedStartFolder(settings), chosen);
    // Written again, it holds the new folder only.
    RememberStartFolder(settings, folder.Path() / "Utility8");
    EXPECT_EQ(RememberedStartFolder(settings), folder.Path() / "Utility8");
    EXPECT_EQ(FolderEntries(settings.parent_path()), std::vector<std::string>{"settings.conf"});
    // Forgotten, it remembers none, and the next folder chosen is remembered again.
    ForgetStartFolder(settings);
    EXPECT_EQ(RememberedStartFolder(settings), std::nullopt);
    RememberStartFolder(settings, chosen);
    EXPECT_EQ(RememberedStartFolder(settings), chosen);

    // Lines it does not know, and Windows line ends, are passed over.
    const fs::path edited = folder.WriteText(
        "edited.conf", "# mine\r\nColour=blue\r\nStartFolder=" + DisplayName(chosen) + "\r\n");
    EXPECT_EQ(RememberedStartFolder(edited), chosen);
    EXPECT_EQ(RememberedStartFolder(folder.WriteText("empty.conf", "StartFolder=\n")),
              std::nullopt);
}

// Nothing is remembered from a settings file that is none of Tarvik's: one too large for a
// line or two, or a folder in its place.
TEST(StartFolderTest, IsNotRememberedFromASettingsFileItCannotUse) {
    const TemporaryFolder folder;
    const fs::path large =
        folder.WriteText("large.conf", "StartFolder=" + DisplayName(folder.Path()) + "\n" +
                                           std::string(1 << 16, '#'));
    EXPECT_EQ(RememberedStartFolder(large), std::nullopt);
    fs::create_directories(folder.Path() / "folder.conf");
    EXPECT_EQ(RememberedStartFolder(folder.Path() / "folder.conf"), std::nullopt);
}

TEST(StartFolderTest, IsNotRememberedWhereTheSettingsFolderCannotBeMade) {
    const TemporaryFolder folder;
    const fs::path inTheWay = folder.WriteText("config", "a file of the player's");
    EXPECT_THAT([&] { RememberStartFolder(inTheWay / "tarvik" / "settings.conf", folder.Path()); },
                ThrowsMessage<FileError>(
                    StartsWith(DisplayName(inTheWay / "tarvik") + ": cannot be made: ")));
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"config"});
}

}  // namespace
}  // namespace tarvik::test
