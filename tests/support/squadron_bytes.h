// A squadron.dat built byte by byte, each record field by field.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/byte_builder.h"

namespace tarvik::test {

struct StoredSquadron {
    std::string name;  // padded with "*" to 40 bytes
    std::int32_t id = 0;
    std::int32_t secondValue = 0;
    std::int32_t nation = 0;
    std::int32_t countA = 0;
    std::int32_t countB = 0;
};

// One squadron record, field by field; the entries behind the counts are filler bytes.
inline ByteBuilder& Append(ByteBuilder& bytes, const StoredSquadron& squadron) {
    // The name may take at most 40 bytes, since the padding length is an unsigned difference. A
    // record takes 64 + 16 * countA + 28 * countB bytes, so 124 for counts 2 and 1. A negative
    // count is stored as given but adds no entries.
    bytes.Text(squadron.name)
        .Repeat('*', 40 - squadron.name.size())
        .Int32(squadron.id)
        .Int32(squadron.secondValue)
        .Int32(squadron.nation)
        .Int32(0x5A5A5A5A)
        .Int32(squadron.countA)
        .Repeat(0xA1, 16 * static_cast<std::size_t>(std::max(squadron.countA, 0)))
        .Int32(squadron.countB)
        .Repeat(0xB2, 28 * static_cast<std::size_t>(std::max(squadron.countB, 0)));
    return bytes;
}

inline std::vector<std::uint8_t> SquadronBytes(const std::vector<StoredSquadron>& squadrons) {
    ByteBuilder bytes;
    for (const StoredSquadron& squadron : squadrons) {
        Append(bytes, squadron);
    }
    return bytes.Get();
}

}  // namespace tarvik::test
