// LongtoByte and ByteToLong, the split and join of a 32-bit value into four bytes.
#include "campaign/byte_packing.h"

namespace tarvik {

void LongtoByte(std::int32_t value, std::span<std::uint8_t> bytes) {
    StoreInt32(bytes, 0, value);
}

std::int32_t ByteToLong(std::span<const std::uint8_t> bytes) {
    return LoadInt32(bytes, 0);
}

}  // namespace tarvik
