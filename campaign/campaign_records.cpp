// A waypoint's altitude, and the waypoints and plane slots a mission record has in use.
#include "campaign/campaign_records.h"

#include <algorithm>

#include "campaign/byte_packing.h"

namespace tarvik {

// Decodes values held in packed form: the altitude from the low half of its word, and a mission's
// named fields from the raw bytes of its head. The spans of used slots take their length from
// counts in that head, read anew on each call.
std::int32_t WaypointAltitude(const WaypointRecord& waypoint) {
    return 32 *
           static_cast<std::int32_t>(static_cast<std::uint32_t>(waypoint.AltitudeWord) & 0xFFFFu);
}

namespace {

// Clamped before the cast, since -1 would become a huge size: for 31 waypoints, -1 gives 0 and 40
// gives 31.
std::size_t HeldTo(std::int32_t count, int slots) {
    return static_cast<std::size_t>(std::clamp(count, 0, slots));
}

}  // namespace

std::span<WaypointRecord> MissionRecord::UsedWaypoints() {
    return std::span(Waypoints).first(HeldTo(WaypointCount(), kMaxWaypoints));
}

std::span<const WaypointRecord> MissionRecord::UsedWaypoints() const {
    return std::span(Waypoints).first(HeldTo(WaypointCount(), kMaxWaypoints));
}

std::span<const std::int32_t> MissionRecord::UsedPlaneTypes() const {
    return std::span(PlaneTypes).first(HeldTo(NumAircraft(), kPlaneSlots));
}

std::int32_t MissionRecord::HeadField(std::size_t offset) const {
    return LoadInt32(MissionHead, offset);
}

// Changes just the four bytes at offset, leaving the rest of the head as read.
void MissionRecord::SetHeadField(std::size_t offset, std::int32_t value) {
    StoreInt32(MissionHead, offset, value);
}

}  // namespace tarvik
