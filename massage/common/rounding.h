// Rounded: to the nearest integer, halves to the even one, saturating at the bounds.
#pragma once

#include <cstdint>

namespace tarvik {

// Rounded: to the nearest integer, a value exactly halfway going to the even one, saturating
// at the bounds of the result type. Every conversion of a computed value uses these.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

}  // namespace tarvik
