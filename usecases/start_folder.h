// The start folder: whether a folder can be it, and the one the window remembers.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>

namespace tarvik {

// The start folder's name inside the simulator's installation folder.
inline constexpr const char* kStartFolderName = "Utility8";

// Whether a folder can be the start folder: it holds Tarvik.ini, found whatever the case of its
// letters. Two names that differ only in case count too: the reader then says what is wrong.
bool HoldsSetupFile(const std::filesystem::path& folder);

// The Utility8 folder inside a folder, when it holds Tarvik.ini: the start folder of a player
// who named the simulator's installation folder itself. None otherwise.
std::optional<std::filesystem::path> StartFolderInside(const std::filesystem::path& folder);

// The first of the folders that holds Tarvik.ini; empty ones are passed over.
std::optional<std::filesystem::path> FirstHoldingSetupFile(
    std::initializer_list<std::filesystem::path> folders);

// The Utility8 folder the player chose in the window last time; none when no folder was chosen
// yet or the settings file cannot be read.
std::optional<std::filesystem::path> RememberedStartFolder(
    const std::filesystem::path& settingsFile);
// The same, from the user's own settings file where the system keeps it (SettingsFileLocation).
std::optional<std::filesystem::path> RememberedStartFolder();

// Keeps a chosen start folder for the runs to come, written safely (FileError when it cannot).
void RememberStartFolder(const std::filesystem::path& settingsFile,
                         const std::filesystem::path& folder);
// Forgets the start folder remembered, so that the window asks again (FileError when it cannot).
void ForgetStartFolder(const std::filesystem::path& settingsFile);

}  // namespace tarvik
