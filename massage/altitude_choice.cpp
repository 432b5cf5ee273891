// The altitude choice: GetBaseAlt draws a mission's cruise altitude, SetWPAlt stores one.
#include "massage/altitude_choice.h"

#include <algorithm>
#include <array>

#include "campaign/byte_packing.h"
#include "massage/common/rounding.h"

namespace tarvik {
namespace {

constexpr std::int16_t kLowestBandStart = 2000;
constexpr std::int16_t kEmptyBandDepth = 1000;
constexpr std::int16_t kLowestAltitude = 1500;
constexpr double kUpperHalfShare = 0.8;  // class 2 flies high most of the time
constexpr double kLowerHalfShare = 0.5;  // class 1 flies low half of the time

}  // namespace

std::int16_t GetBaseAlt(std::int32_t missionType, std::int32_t aircraftType,
                        const SetupTables& setup, RandomSequence& random) {
    const MissionTypeRow& type = setup.MissionType(missionType);
    const AircraftRow& aircraft = setup.Aircraft(aircraftType);
    if (type.MaxAlt == 0) {
        return 0;
    }
    std::int16_t hi = std::min(type.MaxAlt, aircraft.MaxAlt);
    std::int16_t lo = std::max(type.MinAlt, aircraft.MinAlt);
    lo = std::max(lo, kLowestBandStart);
    if (hi <= lo) {
        // An empty or single-point band becomes the 1000 below its lower bound, never
        // reaching under 1500.
        hi = lo;
        lo = std::max(static_cast<std::int16_t>(lo - kEmptyBandDepth), kLowestAltitude);
    }
    if (aircraft.AircraftClass == 2) {
        const double r = random.Draw();
        if (r < kUpperHalfShare) {
            lo = RoundToInt16(lo + (hi - lo) / 2.0);
        }
    }
    if (aircraft.AircraftClass == 1) {
        const double r = random.Draw();
        if (r < kLowerHalfShare) {
            hi = RoundToInt16(hi - (hi - lo) / 2.0);
        }
    }
    const double r = random.Draw();
    return RoundToInt16(lo + (hi - lo) * r);
}

void SetWPAlt(std::int32_t& altitudeWord, std::int16_t altitude) {
    if (altitude < 1) {
        return;
    }
    std::array<std::uint8_t, 4> bytes{};
    LongtoByte(altitudeWord, bytes);
    bytes[1] = static_cast<std::uint8_t>(altitude / 8192);
    bytes[0] = static_cast<std::uint8_t>(altitude % 8192 / 32);
    altitudeWord = ByteToLong(bytes);
}

}  // namespace tarvik
