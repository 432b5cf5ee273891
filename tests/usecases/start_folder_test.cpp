#include "usecases/start_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

#ifndef _WIN32
TEST(StartFolderTest, SettingsFileFollowsTheXdgRules) {
    const char* const savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* const savedHome = std::getenv("HOME");
    const std::string config = savedConfig != nullptr ? savedConfig : "";
    const std::string home = savedHome != nullptr ? savedHome : "";

    setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsFileLocation(), fs::path("/tmp/config/tarvik/settings.conf"));
    // Unset or not absolute, it is ~/.config.
    setenv("XDG_CONFIG_HOME", "config", 1);
    EXPECT_EQ(SettingsFileLocation(), fs::path("/home/player/.config/tarvik/settings.conf"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFileLocation(), fs::path("/home/player/.config/tarvik/settings.conf"));
    unsetenv("HOME");
    EXPECT_EQ(SettingsFileLocation(), fs::path());

    savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1)
                           : unsetenv("XDG_CONFIG_HOME");
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}
#else
TEST(StartFolderTest, SettingsFileIsInTheRoamingAppData) {
    const wchar_t* const saved = _wgetenv(L"APPDATA");
    const std::wstring appData = saved != nullptr ? saved : L"";
    _wputenv_s(L"APPDATA", L"C:\\Users\\\u0141ucja\\AppData\\Roaming");
    EXPECT_EQ(SettingsFileLocation(),
              fs::path(L"C:\\Users\\\u0141ucja\\AppData\\Roaming\\Tarvik\\settings.ini"));
    _wputenv_s(L"APPDATA", appData.c_str());
}
#endif

}  // namespace
}  // namespace tarvik
