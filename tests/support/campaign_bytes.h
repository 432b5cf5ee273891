// A mission file and a companion file built byte by byte, each field at its offset.
#pragma once

#include <cstdint>
#include <vector>

#include "support/byte_builder.h"

namespace tarvik::test {

// One waypoint in its 46-byte stored form, every byte set by hand.
struct StoredWaypoint {
    std::int32_t longitude = 0;
    std::int32_t latitude = 0;
    std::uint8_t altitudeLow = 0;   // byte 29
    std::uint8_t altitudeHigh = 0;  // byte 30
    std::uint8_t altitudeByte2 = 0;
    std::uint8_t altitudeByte3 = 0;
    std::uint8_t formation = 0;
    std::uint8_t action = 0;
    std::int32_t actionValue = 0;
    std::uint8_t filler = 0;  // seed for the bytes the program does not interpret
};

// One stored mission record, laid out field by field.
struct StoredMission {
    std::int32_t flightId = 0;
    std::int32_t squadronId = 0;
    std::int32_t flightType = 0;
    std::int32_t missionType = 0;
    std::int32_t numAircraft = 0;
    std::int32_t target = 0;
    std::int32_t escortFlag = 0;
    std::int32_t escortedFlightId = 0;  // stored only for a positive escortFlag
    std::vector<StoredWaypoint> waypoints;
    std::int32_t tailValue = 0;
    // AppendMission writes these three lists at whatever length they have, so a size other than 12
    // changes the record's length.
    std::vector<std::int32_t> planeTypes = std::vector<std::int32_t>(12, -1);
    std::vector<std::int32_t> pilotIds = std::vector<std::int32_t>(12, -1);
    std::vector<std::int32_t> slotExtras = std::vector<std::int32_t>(12, -1);
    std::uint8_t filler = 0;  // seed for the head bytes the program does not interpret
};

inline void AppendWaypoint(ByteBuilder& out, const StoredWaypoint& w) {
    out.Int32(static_cast<std::int32_t>(0x01010101u * w.filler)).Int32(-7).Int32(w.filler);
    out.Int32(w.longitude).Int32(w.latitude);
    out.Int32(0x7F000000 | w.filler);
    out.Bytes({0xA1, 0xB2, w.filler, 0x00, 0xFF});
    out.Bytes({w.altitudeLow, w.altitudeHigh, w.altitudeByte2, w.altitudeByte3});
    out.Bytes({0xC3, w.filler, 0x80});
    out.Int32(-123456 - w.filler);
    out.Byte(w.formation).Byte(w.action).Int32(w.actionValue);
}

inline void AppendMission(ByteBuilder& out, const StoredMission& m) {
    const std::size_t start = out.Size();
    // Fills the 216-byte head with a running pattern cut to a byte: with filler 0, byte 37 holds
    // 259 - 256 = 3. The known fields are then written over it, at offsets counted from the
    // record's own start.
    for (std::size_t i = 0; i < 216; ++i) {
        out.Byte(static_cast<std::uint8_t>(m.filler + i * 7));
    }
    out.PutInt32(start + 0, m.flightId)
        .PutInt32(start + 4, m.squadronId)
        .PutInt32(start + 12, m.flightType)
        .PutInt32(start + 20, m.missionType)
        .PutInt32(start + 28, m.numAircraft)
        .PutInt32(start + 180, m.target)
        .PutInt32(start + 192, static_cast<std::int32_t>(m.waypoints.size()))
        .PutInt32(start + 204, m.escortFlag);
    // This value lengthens the record by 4 bytes, so the waypoints start at 220 instead of 216.
    if (m.escortFlag > 0) {
        out.Int32(m.escortedFlightId);
    }
    for (const auto& w : m.waypoints) {
        AppendWaypoint(out, w);
    }
    out.Int32(m.tailValue);
    // The lists follow one another whole, not interleaved by slot. Without waypoints or an
    // escorted flight the record takes 216 + 4 + 144 = 364 bytes.
    for (const auto* values : {&m.planeTypes, &m.pilotIds, &m.slotExtras}) {
        for (const std::int32_t v : *values) {
            out.Int32(v);
        }
    }
}

// A whole mission file: the 17-byte header, then the records.
inline std::vector<std::uint8_t> MissionFileBytes(std::int32_t playerFlightId,
                                                  const std::vector<StoredMission>& missions,
                                                  std::int32_t count = -1) {
    ByteBuilder out;
    out.Bytes({'C', 'A', 'M', 'P', 0x00, 0xFE, 0x10, 0x80});
    out.Int32(playerFlightId).Byte(0xE7);
    // The default of -1 stores the real number of records; 0 or more is stored as given, so a test
    // can make it disagree with them.
    out.Int32(count >= 0 ? count : static_cast<std::int32_t>(missions.size()));
    for (const auto& m : missions) {
        AppendMission(out, m);
    }
    return out.Get();
}

// A companion data file with the given values and list counts, padded with a recognisable byte.
inline std::vector<std::uint8_t> CompanionFileBytes(std::int32_t campaignDate,
                                                    std::int16_t noOffensivePatrols,
                                                    std::int16_t frontDirection,
                                                    std::int32_t countA = 0,
                                                    std::int32_t countB = 0) {
    ByteBuilder out;
    out.Repeat(0x5A, 3200).Int32(campaignDate);
    out.Repeat(0x5A, 12).Int16(noOffensivePatrols);
    // The values before end at 3218, so 125 bytes of padding bring countA to offset 3343.
    out.Repeat(0x5A, 3343 - 3218).Int32(countA);
    // A negative count is stored as it is but brings no 16-byte entries.
    out.Repeat(0x33, static_cast<std::size_t>(16 * (countA > 0 ? countA : 0)));
    out.Int32(countB);
    out.Repeat(0x44, static_cast<std::size_t>(16 * (countB > 0 ? countB : 0)));
    // The offset of frontDirection moves with both lists: 3380 + 16 * (countA + countB), so 3428
    // for counts 1 and 2.
    out.Repeat(0x5A, 29).Int16(frontDirection).Repeat(0x5A, 10);
    return out.Get();
}

}  // namespace tarvik::test
