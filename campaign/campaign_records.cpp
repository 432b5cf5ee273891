#include "campaign/campaign_records.h"

#include "campaign/byte_packing.h"

namespace tarvik {

std::int32_t WaypointAltitude(const WaypointRecord& waypoint) {
    return 32 *
           static_cast<std::int32_t>(static_cast<std::uint32_t>(waypoint.AltitudeWord) & 0xFFFFu);
}

std::int32_t MissionRecord::HeadField(std::size_t offset) const {
    return LoadInt32(MissionHead, offset);
}

void MissionRecord::SetHeadField(std::size_t offset, std::int32_t value) {
    StoreInt32(MissionHead, offset, value);
}

}  // namespace tarvik
