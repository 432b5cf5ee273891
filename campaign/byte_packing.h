#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvik {

// Little-endian loads and stores at explicit offsets; the caller has checked the bounds.
// Values are two's complement over the whole 32-bit range.
std::int32_t LoadInt32(std::span<const std::uint8_t> bytes, std::size_t offset);
std::int16_t LoadInt16(std::span<const std::uint8_t> bytes, std::size_t offset);
void StoreInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value);

// Splits LongVal into TargetData entries 0 to 3, least significant first; any further
// entries are left alone.
void LongtoByte(std::int32_t LongVal, std::span<std::uint8_t> TargetData);

// Joins SourceData entries 0 to 3, least significant first.
std::int32_t ByteToLong(std::span<const std::uint8_t> SourceData);

}  // namespace tarvik
