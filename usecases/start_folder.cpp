// The start folder: Tarvik.ini looked for, and the remembered folder in the settings file.
#include "usecases/start_folder.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "files/line_end.h"
#include "files/name_lookup.h"
#include "files/safe_file_writer.h"
#include "files/user_settings.h"
#include "files/utf_text.h"
#include "reference/reference_data.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStartFolderKey = "StartFolder=";
// The settings hold a line or two; anything larger is none of Tarvik's.
constexpr std::uint64_t kLargestSettingsFile = 1 << 16;

// Writes the settings file afresh, safely, with these lines after the one that says what it is.
void WriteSettings(const fs::path& settingsFile, const std::string& lines) {
    std::error_code error;
    fs::create_directories(settingsFile.parent_path(), error);
    if (error) {
        throw FileError(DisplayName(settingsFile.parent_path()), FileAction::Make, error.message());
    }
    const std::string text = std::string(
                                 "# Tarvik's own settings. The simulator's setup file is "
                                 "Tarvik.ini, in its Utility8 folder.") +
                             kPlatformLineEnd + lines;
    WriteFileSafely(settingsFile,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    SafeWriteOptions{.forceToDisk = false});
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

std::optional<fs::path> FirstHoldingSetupFile(std::initializer_list<fs::path> folders) {
    for (const fs::path& folder : folders) {
        if (HoldsSetupFile(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> RememberedStartFolder(const fs::path& settingsFile) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(settingsFile, kLargestSettingsFile);
    } catch (const FileError&) {
        return std::nullopt;  // nothing remembered yet, or nothing that can be used
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with(kStartFolderKey) && line.size() > kStartFolderKey.size()) {
            return PathFromUtf8(line.substr(kStartFolderKey.size()));
        }
        start = end + 1;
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
