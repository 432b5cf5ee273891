#include "campaign/byte_packing.h"

namespace tarvik {

std::int32_t LoadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::uint32_t value =
        std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
        std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
    return static_cast<std::int32_t>(value);
}

std::int16_t LoadInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto value = static_cast<std::uint16_t>(std::uint32_t{bytes[offset]} |
                                                  std::uint32_t{bytes[offset + 1]} << 8);
    return static_cast<std::int16_t>(value);
}

void StoreInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

void LongtoByte(std::int32_t LongVal, std::span<std::uint8_t> TargetData) {
    StoreInt32(TargetData, 0, LongVal);
}

std::int32_t ByteToLong(std::span<const std::uint8_t> SourceData) {
    return LoadInt32(SourceData, 0);
}

}  // namespace tarvik
