// Tarvik's own small text files beside its settings: read as lines, written safely.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace tarvik {

// The lines of a file of Tarvik's own, each without its line end (LF or CR LF); nothing when it
// cannot be read or is larger than largest bytes, which none of Tarvik's own files grows to.
std::optional<std::vector<std::string>> OwnTextLines(const std::filesystem::path& file,
                                                     std::uint64_t largest);

// Writes a file of Tarvik's own, its folder made first: a FileError naming the folder or the
// file when either cannot be made. It can be made again, so it is not forced to the disk.
void WriteOwnText(const std::filesystem::path& file, std::string_view text,
                  FileSystem& files = SystemFileSystem());

}  // namespace tarvik
