// The campaign model: missions, waypoints and the companion file's values, as plain data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

inline constexpr int kMaxMissions = 201;
inline constexpr int kMaxWaypoints = 31;
inline constexpr int kPlaneSlots = 13;        // in memory
inline constexpr int kStoredPlaneSlots = 12;  // in the file; the 13th slot is never read or written
inline constexpr int kMaxSquadronId = 200;
inline constexpr std::int32_t kPeriodOrigin = 2420496;  // 29 December 1914 on the Julian day count
inline constexpr std::int16_t kDropped = -1;
inline constexpr std::int32_t kEmptySlot = -1;

// One waypoint as held in memory; the file stores the same members in 46 bytes.
struct WaypointRecord {
    std::array<std::int32_t, 3> leadingValues{};  // not interpreted
    std::int32_t Longitude = 0;
    std::int32_t Latitude = 0;
    std::int32_t sixthValue = 0;                     // not interpreted
    std::array<std::uint8_t, 5> preAltitudeBytes{};  // not interpreted
    std::int32_t AltitudeWord =
        0;  // low 16 bits: altitude / 32; high 16 bits belong to something else
    std::array<std::uint8_t, 3> postAltitudeBytes{};  // not interpreted
    std::int32_t preFormationValue = 0;               // not interpreted
    std::uint8_t Formation = 0;
    std::uint8_t Action = 0;
    std::int32_t ActionValue = 0;

    bool operator==(const WaypointRecord&) const = default;
};

// The altitude a waypoint flies at: 32 x its low 16 bits, read as unsigned.
std::int32_t WaypointAltitude(const WaypointRecord& waypoint);

// One mission (flight). The 216-byte MissionHead is kept exactly as read; its named fields
// are reached through the accessors below.
struct MissionRecord {
    static constexpr std::size_t kHeadSize = 216;
    static constexpr std::size_t kFlightIdOffset = 0;
    static constexpr std::size_t kSquadronIdOffset = 4;
    static constexpr std::size_t kFlightTypeOffset = 12;
    static constexpr std::size_t kMissionTypeOffset = 20;
    static constexpr std::size_t kNumAircraftOffset = 28;
    static constexpr std::size_t kTargetOffset = 180;
    static constexpr std::size_t kWaypointCountOffset = 192;
    static constexpr std::size_t kEscortFlagOffset = 204;

    std::array<std::uint8_t, kHeadSize> MissionHead{};
    std::int32_t EscortedFlightId = 0;  // meaningful only while EscortFlag() > 0
    std::array<WaypointRecord, kMaxWaypoints> Waypoints{};
    std::int32_t TailValue = 0;  // not interpreted
    std::array<std::int32_t, kPlaneSlots> PlaneTypes{};
    std::array<std::int32_t, kPlaneSlots> PilotIds{};
    std::array<std::int32_t, kPlaneSlots> SlotExtras{};

    std::int32_t FlightId() const { return HeadField(kFlightIdOffset); }
    std::int32_t SquadronId() const { return HeadField(kSquadronIdOffset); }
    std::int32_t FlightType() const { return HeadField(kFlightTypeOffset); }
    std::int32_t MissionType() const { return HeadField(kMissionTypeOffset); }
    std::int32_t NumAircraft() const { return HeadField(kNumAircraftOffset); }
    std::int32_t Target() const { return HeadField(kTargetOffset); }
    std::int32_t WaypointCount() const { return HeadField(kWaypointCountOffset); }
    std::int32_t EscortFlag() const { return HeadField(kEscortFlagOffset); }

    void SetFlightId(std::int32_t value) { SetHeadField(kFlightIdOffset, value); }
    void SetSquadronId(std::int32_t value) { SetHeadField(kSquadronIdOffset, value); }
    void SetFlightType(std::int32_t value) { SetHeadField(kFlightTypeOffset, value); }
    void SetMissionType(std::int32_t value) { SetHeadField(kMissionTypeOffset, value); }
    void SetNumAircraft(std::int32_t value) { SetHeadField(kNumAircraftOffset, value); }
    void SetTarget(std::int32_t value) { SetHeadField(kTargetOffset, value); }
    void SetWaypointCount(std::int32_t value) { SetHeadField(kWaypointCountOffset, value); }
    void SetEscortFlag(std::int32_t value) { SetHeadField(kEscortFlagOffset, value); }

    // Only a positive EscortFlag puts EscortedFlightId into the file.
    bool HasEscortedFlightId() const { return EscortFlag() > 0; }

    // The waypoints 1 to WaypointCount and the plane types of slots 1 to NumAircraft, each
    // count held to the slots a record has: the reader refuses counts beyond them, but a
    // record changed in memory may carry any count, and no loop may then reach outside it.
    std::span<WaypointRecord> UsedWaypoints();
    std::span<const WaypointRecord> UsedWaypoints() const;
    std::span<const std::int32_t> UsedPlaneTypes() const;

    bool operator==(const MissionRecord&) const = default;

  private:
    std::int32_t HeadField(std::size_t offset) const;
    void SetHeadField(std::size_t offset, std::int32_t value);
};

// The values taken from the companion data file.
struct CampaignValues {
    std::int32_t CampaignDate = 0;
    std::int16_t CampaignPeriod = 0;
    std::int16_t FrontDirection = 0;
    std::int16_t NoOffensivePatrols = 0;

    bool operator==(const CampaignValues&) const = default;
};

// One campaign as read from a mission file and its companion file. Missions holds exactly
// the records read (at most 201); MissionDropped has one flag per record.
struct Campaign {
    std::array<std::uint8_t, 8> HeaderPrefix{};  // not interpreted
    std::int32_t PlayerFlightId = 0;
    std::uint8_t HeaderByte = 0;  // not interpreted
    std::int32_t KeptMissionCount = 0;
    std::vector<MissionRecord> Missions;
    std::vector<std::int16_t> MissionDropped;
    CampaignValues values;

    // The number of records read; it never changes after reading and bounds every loop
    // over the missions, dropped ones included.
    std::int32_t MissionCount() const { return static_cast<std::int32_t>(Missions.size()); }
    bool IsDropped(std::size_t slot) const { return MissionDropped[slot] != 0; }

    bool operator==(const Campaign&) const = default;
};

}  // namespace tarvik
