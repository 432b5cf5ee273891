/*
 * Both wrappers fix the offset at 0 and need spans of at least four bytes.
 */
#include "campaign/byte_packing.h"

namespace tarvik {

void LongtoByte(std::int32_t LongVal, std::span<std::uint8_t> TargetData) {
    StoreInt32(TargetData, 0, LongVal);
}

std::int32_t ByteToLong(std::span<const std::uint8_t> SourceData) {
    return LoadInt32(SourceData, 0);
}

}  // namespace tarvik
