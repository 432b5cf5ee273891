// The user's settings on POSIX: under $XDG_CONFIG_HOME, or else ~/.config.
#include <cstdlib>

#include "files/user_settings.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

// An absolute folder from the environment; empty when the variable is unset or not absolute.
fs::path FolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    const fs::path folder = value != nullptr ? fs::path(value) : fs::path();
    return folder.is_absolute() ? folder : fs::path();
}

}  // namespace

fs::path SettingsFileLocation() {
    fs::path config = FolderFromEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) {
        const fs::path home = FolderFromEnvironment("HOME");
        config = home.empty() ? fs::path() : home / ".config";
    }
    return config.empty() ? fs::path() : config / "tarvik" / "settings.conf";
}

}  // namespace tarvik
