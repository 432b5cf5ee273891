// Tests of where the user's settings are kept, on each system.
#include "files/user_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
TEST(UserSettingsTest, SettingsFileFollowsTheXdgRules) {
    const char* const savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* const savedHome = std::getenv("HOME");
    // Copied before the first setenv, which may overwrite or free the text getenv points to; the
    // pointers then serve only to tell unset from empty.
    const std::string config = savedConfig != nullptr ? savedConfig : "";
    const std::string home = savedHome != nullptr ? savedHome : "";

    setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsFileLocation(), fs::path("/tmp/config/tarvik/settings.conf"));
    // Unset or not absolute, it is ~/.config.
    setenv("XDG_CONFIG_HOME", "config", 1);
    // The relative "config" is passed over, so the path is built from HOME.
    EXPECT_EQ(SettingsFileLocation(), fs::path("/home/player/.config/tarvik/settings.conf"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFileLocation(), fs::path("/home/player/.config/tarvik/settings.conf"));
    unsetenv("HOME");
    // XDG_CONFIG_HOME is still unset here, so with HOME gone too nothing is left to build on and
    // the path is empty.
    EXPECT_EQ(SettingsFileLocation(), fs::path());

    // A variable that was unset is removed again, not left set to an empty string.
    savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1)
                           : unsetenv("XDG_CONFIG_HOME");
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}
#else
TEST(UserSettingsTest, SettingsFileIsInTheRoamingAppData) {
    const wchar_t* const saved = _wgetenv(L"APPDATA");
    const std::wstring appData = saved != nullptr ? saved : L"";
    _wputenv_s(L"APPDATA", L"C:\\Users\\\u0141ucja\\AppData\\Roaming");
    EXPECT_EQ(SettingsFileLocation(),
              fs::path(L"C:\\Users\\\u0141ucja\\AppData\\Roaming\\Tarvik\\settings.ini"));
    // An empty value makes _wputenv_s remove the variable, so this also restores an APPDATA that
    // was unset.
    _wputenv_s(L"APPDATA", appData.c_str());
}
#endif

}  // namespace
}  // namespace tarvik::test
