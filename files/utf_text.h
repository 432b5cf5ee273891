#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program's texts are UTF-8 everywhere; these are the only crossings to other encodings.
namespace tarvik {

// A path from a UTF-8 text (an argument, an option).
std::filesystem::path PathFromUtf8(std::string_view utf8);

#ifdef _WIN32
// The wide-character (UTF-16) texts of the Win32 API, without loss.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
#endif

}  // namespace tarvik
