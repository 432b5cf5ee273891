// Where the user's own settings are kept on their system: POSIX (posix/) or Windows (windows/).
#pragma once

#include <filesystem>

namespace tarvik {

// Tarvik's own small settings file, named so that no player takes it for the simulator's
// Tarvik.ini: $XDG_CONFIG_HOME/tarvik/settings.conf (by default ~/.config/tarvik/settings.conf),
// or %APPDATA%\Tarvik\settings.ini on Windows. Empty when the environment names no absolute
// folder for it.
std::filesystem::path SettingsFileLocation();

}  // namespace tarvik
