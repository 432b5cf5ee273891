// The generator's binary files: bytes laid out little-endian, then written to a file.
#include "little_endian_bytes.h"

#include <fstream>
#include <stdexcept>

namespace tarvik::sample {

LittleEndianBytes& LittleEndianBytes::Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

LittleEndianBytes& LittleEndianBytes::Int16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    return Byte(static_cast<std::uint8_t>(bits & 0xFF)).Byte(static_cast<std::uint8_t>(bits >> 8));
}

LittleEndianBytes& LittleEndianBytes::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        Byte(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
    return *this;
}

LittleEndianBytes& LittleEndianBytes::Text(const std::string& text) {
    for (const char c : text) {
        Byte(static_cast<std::uint8_t>(c));
    }
    return *this;
}

LittleEndianBytes& LittleEndianBytes::Fill(std::size_t count, std::uint8_t value) {
    bytes_.insert(bytes_.end(), count, value);
    return *this;
}

void LittleEndianBytes::PutInt32(std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_.at(offset + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    }
}

void LittleEndianBytes::PutInt16(std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes_.at(offset) = static_cast<std::uint8_t>(bits & 0xFF);
    bytes_.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

}  // namespace tarvik::sample
