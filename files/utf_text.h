// Paths from the program's texts, which are UTF-8 on every system.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvik {

// A path from a UTF-8 text (an argument, an option).
std::filesystem::path PathFromUtf8(std::string_view utf8);

}  // namespace tarvik
