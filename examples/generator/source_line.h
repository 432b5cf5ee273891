// The lines of a generator's text source, and their numbers and texts, a fault named by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::sample {

// The lines of a text source without comments (from "#" on) and without blank lines, each
// with its line number.
struct SourceLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
};
std::vector<SourceLine> ReadSource(const std::filesystem::path& path);

// A number of a source line; throws naming the file and line when it is not one.
std::int32_t Number(const std::filesystem::path& source, const SourceLine& line, std::size_t word);
// The text of a line after its first count words.
std::string TextAfterWords(const SourceLine& line, std::size_t count);
[[noreturn]] void Fail(const std::filesystem::path& source, const SourceLine& line,
                       const std::string& problem);

}  // namespace tarvik::sample
