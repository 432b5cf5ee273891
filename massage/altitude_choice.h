// The altitude choice: GetBaseAlt draws a mission's cruise altitude, SetWPAlt stores one.
#pragma once

#include <cstdint>

#include "massage/common/random_sequence.h"
#include "reference/setup_tables.h"

namespace tarvik {

// The mission's new cruise altitude, drawn from the band on which its mission type and its
// aircraft agree: 0 when the type keeps its waypoint altitudes (MaxAlt 0, nothing drawn),
// otherwise at least 1500. Draws one number, or two for aircraft classes 1 and 2.
std::int16_t GetBaseAlt(std::int32_t missionType, std::int32_t aircraftType,
                        const SetupTables& setup, RandomSequence& random);

// Stores the altitude (1 or more) in the low 16 bits of a waypoint's AltitudeWord as
// altitude div 32; the high 16 bits stay as they were. An altitude below 1 changes nothing.
void SetWPAlt(std::int32_t& altitudeWord, std::int16_t altitude);

}  // namespace tarvik
