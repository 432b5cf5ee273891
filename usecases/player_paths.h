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

}  // namespace tarvik
