// The user's settings on Windows: Tarvik's folder in the roaming %APPDATA%.
#include <cstdlib>

#include "files/user_settings.h"

namespace tarvik {
namespace fs = std::filesystem;

fs::path SettingsFileLocation() {
    // Read wide, so that a user folder with letters outside the code page is named right.
    const wchar_t* value = _wgetenv(L"APPDATA");
    const fs::path appData = value != nullptr ? fs::path(value) : fs::path();
    return appData.is_absolute() ? appData / "Tarvik" / "settings.ini" : fs::path();
}

}  // namespace tarvik
