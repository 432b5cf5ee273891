// The generator's binary files: bytes laid out little-endian, then written to a file.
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

}  // namespace tarvik::sample
