// Files read whole within a bound, paths as the player reads them, kept files never replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The path as the player should see it in a message (UTF-8).
std::string DisplayName(const std::filesystem::path& path);

// The whole file, or a ReadFailure naming it and the reason; one larger than limit bytes is
// refused as larger than its kind of file can be (a device or a stray file put in its place
// would otherwise fill the memory).
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::uint64_t limit);

// Whether two paths name one file: two spellings of it, or two names (a link, a case-blind
// file system). A file that does not exist is named by its spelling alone.
bool NameSameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// Refuses, with a FileError naming target and the file it would replace, to write over any of
// the files kept: a report or an output given the name of the campaign or of a table would
// destroy it. keptFor says why that file is kept, after its name: "…: cannot be written: it
// would replace Brenlow.txt, which Tarvik reads".
void RefuseToReplace(const std::filesystem::path& target,
                     std::span<const std::filesystem::path> kept,
                     std::string_view keptFor = "which Tarvik reads");

}  // namespace tarvik
