// A test's settings folder on Windows: APPDATA, and Tarvik/settings.ini in it.
#include <cstdlib>

#include "support/scoped_settings_folder.h"

namespace tarvik::test {
namespace {

constexpr const wchar_t* kVariable = L"APPDATA";

}  // namespace

ScopedSettingsFolder::ScopedSettingsFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (const wchar_t* value = _wgetenv(kVariable)) {
        before_ = value;
    }
    _wputenv_s(kVariable, folder.c_str());
}

ScopedSettingsFolder::~ScopedSettingsFolder() {
    // An empty value removes the variable.
    _wputenv_s(kVariable, before_ ? before_->c_str() : L"");
}

std::filesystem::path ScopedSettingsFolder::SettingsFile() const {
    return folder_ / "Tarvik" / "settings.ini";
}

}  // namespace tarvik::test
