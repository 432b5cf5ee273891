// A path taken apart into its folders and file name, for the rules that fit it into a width.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarvik {

// Both systems' separators: a path shown may hold either.
bool IsPathSeparator(char c);

// The length in bytes of the UTF-8 character that starts at text[at].
std::size_t CharacterLength(std::string_view text, std::size_t at);

// The folders and the file name of a path, each with the separator that follows it:
// "C:\", "Sim\", "campgn01.mis".
std::vector<std::string_view> PathPieces(std::string_view path);

}  // namespace tarvik
