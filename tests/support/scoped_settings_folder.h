// The user's settings pointed at a test's own folder, one header for POSIX and Windows.
#pragma once

#include <filesystem>
#include <optional>

namespace tarvik::test {

// Points the user's settings (XDG_CONFIG_HOME; APPDATA on Windows) at a folder of the test's
// own for as long as it lives, then back: no folder the tester chose in the window takes part.
class ScopedSettingsFolder {
  public:
    explicit ScopedSettingsFolder(const std::filesystem::path& folder);
    ~ScopedSettingsFolder();
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;

    // Where Tarvik keeps its settings file in that folder.
    std::filesystem::path SettingsFile() const;

  private:
    std::filesystem::path folder_;
    std::optional<std::filesystem::path> before_;  // the variable's value before, if any
};

}  // namespace tarvik::test
