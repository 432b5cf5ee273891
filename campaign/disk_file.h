#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// The few file calls the standard library lacks: a safe write renames its new file over the
// old one only once the new bytes are on the disk, not merely in the system's cache, so a
// power cut right after the rename cannot leave an empty or partial campaign behind.
namespace tarvik {

// The system's text for the last failed call (errno).
std::string LastSystemError();

// Creates or empties file, writes the first `limit` of bytes, forces them to the disk when
// asked and closes it. Gives the problem, or an empty text; fewer bytes than given is "the
// write was interrupted".
std::string WriteToDisk(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                        std::size_t limit, bool forceToDisk);

// Forces a folder's entries (a rename just made in it) to the disk where the system allows
// it; the rename has happened either way, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace tarvik
