// A flight size drawn, scaled by nation and period, and capped for nation 0.
#include "massage/balancing/flight_size_draw.h"

#include "massage/common/rounding.h"

namespace tarvik {
namespace {

// Turns one random number into a plane count in steps that callers chain: draw, scale, then cap,
// so the cap has the last word over the scaling.
constexpr std::int16_t kMinScaledPlanes = 2;

}  // namespace

std::int16_t DrawFlightSize(const MissionTypeRow& missionType, RandomSequence& random) {
    const double r = random.Draw();
    // Rounding lets MaxPlanes come up although r stays below 1: with bounds 2 and 6, r = 0.9 gives
    // 5.6, so 6.
    return RoundToInt16((missionType.MaxPlanes - missionType.MinPlanes) * r +
                        missionType.MinPlanes);
}

std::int16_t ScaleFlightSize(std::int16_t n, const PeriodRow& period, std::int16_t nation) {
    const std::int16_t scaled = RoundToInt16(n * ForNation(period.FlightSizeFactor, nation));
    return scaled < kMinScaledPlanes ? kMinScaledPlanes : scaled;
}

std::int16_t CapForNationZero(std::int16_t n, std::int16_t nation) {
    return nation == 0 && n > kNationZeroMaxPlanes ? kNationZeroMaxPlanes : n;
}

std::int16_t SquadronBudget(std::int16_t nation) {
    return nation == 0 ? kNationZeroMaxPlanes : kMaxPlanes;
}

}  // namespace tarvik
