// One draw of the program's seeded sequence, the same on every platform.
#include "massage/common/random_sequence.h"

namespace tarvik {

float SeededRandomSequence::Draw() {
    constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;
    return static_cast<float>(static_cast<std::uint32_t>(engine_()) >> 8) * kTwoToMinus24;
}

}  // namespace tarvik
