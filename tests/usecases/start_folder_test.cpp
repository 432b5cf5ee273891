#include "usecases/start_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/file_access.h"
#include "support/temporary_folder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

TEST(StartFolderTest, CountsWhenItHoldsTarvikIni) {
    const test::TemporaryFolder folder;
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

// The folder chosen in the window is kept for the next runs; a settings file that is missing
// or says nothing of it remembers none.
TEST(StartFolderTest, IsRememberedInASettingsFileOfItsOwn) {
    const test::TemporaryFolder folder;
    const fs::path settings = folder.Path() / "config" / "tarvik" / "settings.conf";
    EXPECT_EQ(RememberedStartFolder(settings), std::nullopt);
    const fs::path chosen = folder.Path() / fs::path(u8"Sim \u0141\u00f3d\u017a") / "Utility8";
    RememberStartFolder(settings, chosen);
    EXPECT_EQ(RememberedStartFolder(settings), chosen);
    // Written again, it holds the new folder only.
    RememberStartFolder(settings, folder.Path() / "Utility8");
    EXPECT_EQ(RememberedStartFolder(settings), folder.Path() / "Utility8");
    EXPECT_EQ(test::FolderEntries(settings.parent_path()),
              std::vector<std::string>{"settings.conf"});

    // Lines it does not know, and Windows line ends, are passed over.
    const fs::path edited = folder.WriteText(
        "edited.conf", "# mine\r\nColour=blue\r\nStartFolder=" + DisplayName(chosen) + "\r\n");
    EXPECT_EQ(RememberedStartFolder(edited), chosen);
    EXPECT_EQ(RememberedStartFolder(folder.WriteText("empty.conf", "StartFolder=\n")),
              std::nullopt);
}

}  // namespace
}  // namespace tarvik
