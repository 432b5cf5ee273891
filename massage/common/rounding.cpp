// Rounded: to the nearest integer, halves to the even one, saturating at the bounds.
#include "massage/common/rounding.h"

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

template <typename Integer>
Integer RoundSaturating(double value) {
    // NaN compares false with both bounds and would reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(std::numeric_limits<Integer>::min())) {
        return std::numeric_limits<Integer>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<Integer>::max())) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(rounded);
}

}  // namespace

std::int16_t RoundToInt16(double value) {
    return RoundSaturating<std::int16_t>(value);
}

std::int32_t RoundToInt32(double value) {
    return RoundSaturating<std::int32_t>(value);
}

}  // namespace tarvik
