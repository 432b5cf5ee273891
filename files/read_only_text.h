#pragma once

#include <filesystem>
#include <string>

// How a read-only file is told to the player, with what they can do about it in the words of
// their system: POSIX (posix/) or Windows (windows/).
namespace tarvik {

// A file whose owner made it read-only: "is read-only; ..." and how to let Tarvik replace it.
std::string ReadOnlyText(const std::filesystem::path& file);

// A file that another user has not let this one write: "is read-only for you; ...".
std::string ReadOnlyForYouText();

}  // namespace tarvik
