// The generator's tools: bytes laid out little-endian, and the lines of a text source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::sample {

// Bytes laid out one field at a time, least significant byte first.
class LittleEndianBytes {
  public:
    LittleEndianBytes& Byte(std::uint8_t value);
    LittleEndianBytes& Int16(std::int16_t value);
    LittleEndianBytes& Int32(std::int32_t value);
    LittleEndianBytes& Text(const std::string& text);
    LittleEndianBytes& Fill(std::size_t count, std::uint8_t value);
    void PutInt32(std::size_t offset, std::int32_t value);
    void PutInt16(std::size_t offset, std::int16_t value);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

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
