// What NTFS keeps of a file for Windows, as ntfs-3g shows it: its attributes and named streams.
#pragma once

#include <filesystem>
#include <optional>

// For POSIX code alone: files/posix/.
namespace tarvik {

// Whether the file at path has Windows' Read-only attribute; false on a disk that keeps no
// Windows attributes. A failure to look sets errno and gives nothing.
std::optional<bool> HasReadOnlyAttribute(const std::filesystem::path& path);

// Gives the new file (to) the old one's (from) Hidden, System, Archive and Not indexed
// attributes, as Windows' own replace keeps them, where the disk keeps them. False, with errno
// set, when they cannot be read or given.
bool TakeWindowsAttributes(int from, int to);

// Gives the new file a copy of each of the old one's named streams, where ntfs-3g shows them as
// files of their own ("campgn01.mis:Zone.Identifier", with streams_interface=windows; the
// default mount shows them as extended attributes, which go with the others). False, with errno
// set, when one cannot be read or made.
bool TakeNamedStreams(int from, int to);

}  // namespace tarvik
