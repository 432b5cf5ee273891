// How a read-only file or folder is told to the player, with what to do about it on POSIX or
// Windows.
#pragma once

#include <filesystem>
#include <string>

namespace tarvik {

// A file whose owner made it read-only: "is read-only; ..." and how to let Tarvik replace it.
std::string ReadOnlyText(const std::filesystem::path& file);

// A file marked Read-only in Windows, on any system: "is read-only; clear Read-only in its
// Properties ...".
std::string ReadOnlyInWindowsText();

// A file that another user has not let this one write: "is read-only for you; ...".
std::string ReadOnlyForYouText();

// What to do about a folder in which this user may not make a file, as for a simulator
// installed where only an administrator may write: "run Tarvik as a user who may write in it,
// or move the campaign ...".
std::string FolderForbiddenText();

}  // namespace tarvik
