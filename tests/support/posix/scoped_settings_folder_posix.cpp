// A test's settings folder on POSIX: XDG_CONFIG_HOME, and tarvik/settings.conf in it.
#include <cstdlib>

#include "support/scoped_settings_folder.h"

namespace tarvik::test {
namespace {

// Points the variable at a test's folder while the object lives, then restores the process's
// earlier environment.
constexpr const char* kVariable = "XDG_CONFIG_HOME";

}  // namespace

ScopedSettingsFolder::ScopedSettingsFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (const char* value = std::getenv(kVariable)) {
        // Kept as a copy, since the setenv below may invalidate getenv's pointer.
        before_ = value;
    }
    setenv(kVariable, folder.c_str(), 1);
}

ScopedSettingsFolder::~ScopedSettingsFolder() {
    // An empty earlier value is set again as empty, not unset.
    if (before_) {
        setenv(kVariable, before_->c_str(), 1);
    } else {
        unsetenv(kVariable);
    }
}

std::filesystem::path ScopedSettingsFolder::SettingsFile() const {
    return folder_ / "tarvik" / "settings.conf";
}

}  // namespace tarvik::test
