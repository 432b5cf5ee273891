// Names found as Windows finds them, whatever the case of their letters.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvik {

// The entry that a name Tarvik derives or fixes (a companion file, Tarvik.ini, the data
// folders, Brenlow.txt, squadron.dat) stands for, found as Windows finds names, whatever the
// case an installer chose: the exact name when it exists, else the one entry of its folder
// that matches it ignoring ASCII case. Two such entries and no exact one are a FileError
// naming both; none leaves the name as it is, for the reader to report as missing.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path);

// Whether two UTF-8 names are the same but for the case of ASCII letters; other letters must
// be the same bytes.
bool SameIgnoringAsciiCase(std::u8string_view first, std::u8string_view second);

}  // namespace tarvik
