// Paths as the player reads and types them: the file layer's names, for the front ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik {

// The path as the player sees it in every message (UTF-8), as the use cases name files.
std::string ShownPath(const std::filesystem::path& path);

// The path a UTF-8 text names (an argument, an option).
std::filesystem::path TypedPath(std::string_view utf8);

// A file the player named from a folder, as Tarvik keeps and shows it: absolute, without "."
// and "..": C:\Games\Sim\Utility8\..\campaign\campgn01.mis is C:\Games\Sim\campaign\campgn01.mis.
// On POSIX ".." after a symbolic link goes up from where the link leads, not from the folder
// the link is in; where that makes the shorter path another file, the path is given with every
// link resolved, as the system reads it.
std::filesystem::path FullPath(const std::filesystem::path& folder,
                               const std::filesystem::path& file);

}  // namespace tarvik
