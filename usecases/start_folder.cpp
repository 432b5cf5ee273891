// The start folder: Tarvik.ini looked for, and the remembered folder in the settings file.
#include "usecases/start_folder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/line_end.h"
#include "files/name_lookup.h"
#include "files/user_settings.h"
#include "files/utf_text.h"
#include "reference/reference_data.h"
#include "usecases/own_text_file.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStartFolderKey = "StartFolder=";
// The settings hold a line or two; anything larger is none of Tarvik's.
constexpr std::uint64_t kLargestSettingsFile = 1 << 16;

// Writes the settings file afresh with these lines after the one that says what it is.
void WriteSettings(const fs::path& settingsFile, const std::string& lines) {
    WriteOwnText(settingsFile, std::string("# Tarvik's own settings. The simulator's setup file is "
                                           "Tarvik.ini, in its Utility8 folder.") +
                                   kPlatformLineEnd + lines);
}

}  // namespace

bool HoldsSetupFile(const fs::path& folder) {
    if (folder.empty()) {
        return false;
    }
    try {
        std::error_code ignored;
        return fs::exists(FindIgnoringCase(folder / kSetupFileName), ignored);
    } catch (const FileError&) {
        return true;
    }
}

std::optional<fs::path> StartFolderInside(const fs::path& folder) {
    try {
        const fs::path inside = FindIgnoringCase(folder / kStartFolderName);
        return HoldsSetupFile(inside) ? std::optional(inside) : std::nullopt;
    } catch (const FileError&) {
        return std::nullopt;  // two of them, in letters of other cases: neither is the one
    }
}

std::optional<fs::path> FirstHoldingSetupFile(std::initializer_list<fs::path> folders) {
    for (const fs::path& folder : folders) {
        if (HoldsSetupFile(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> RememberedStartFolder(const fs::path& settingsFile) {
    // None when nothing is remembered yet, or nothing that can be used.
    for (const std::string& line :
         OwnTextLines(settingsFile, kLargestSettingsFile).value_or(std::vector<std::string>())) {
        if (line.starts_with(kStartFolderKey) && line.size() > kStartFolderKey.size()) {
            return PathFromUtf8(std::string_view(line).substr(kStartFolderKey.size()));
        }
    }
    return std::nullopt;
}

std::optional<fs::path> RememberedStartFolder() {
    return RememberedStartFolder(SettingsFileLocation());
}

void RememberStartFolder(const fs::path& settingsFile, const fs::path& folder) {
    WriteSettings(settingsFile, std::string(kStartFolderKey) + DisplayName(folder) +
                                    std::string(kPlatformLineEnd));
}

void ForgetStartFolder(const fs::path& settingsFile) {
    WriteSettings(settingsFile, "");
}

}  // namespace tarvik
