// Byte packing: little-endian loads and stores at explicit offsets, LongtoByte and ByteToLong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvik {

// Little-endian loads and stores at explicit offsets; the caller has checked the bounds.
// Values are two's complement over the whole 32-bit range. Inline: the readers and writers
// call them for every field.
inline std::int32_t LoadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::uint32_t value =
        std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
        std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
    return static_cast<std::int32_t>(value);
}

inline std::int16_t LoadInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto value = static_cast<std::uint16_t>(std::uint32_t{bytes[offset]} |
                                                  std::uint32_t{bytes[offset + 1]} << 8);
    return static_cast<std::int16_t>(value);
}

inline void StoreInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Splits value into bytes[0] to bytes[3], least significant first; any further bytes are
// left alone.
void LongtoByte(std::int32_t value, std::span<std::uint8_t> bytes);

// Joins bytes[0] to bytes[3], least significant first.
std::int32_t ByteToLong(std::span<const std::uint8_t> bytes);

}  // namespace tarvik
