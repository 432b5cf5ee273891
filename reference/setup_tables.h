// The setup tables of Tarvik.ini and Brenlow.txt, and their lookups.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvik {

// Brenlow.txt fills the aircraft rows 0 to 42; the rows after them stay zero.
inline constexpr int kAircraftRowsInFile = 43;
inline constexpr int kNations = 5;  // the setup file supplies nations 0 to 3; nation 4 stays zero

using NationValues = std::array<double, kNations>;

// The value for a nation; a nation outside 0 to 4 reads as the zero column.
double ForNation(const NationValues& values, std::int32_t nation);

struct PeriodRow {
    std::string Label;
    NationValues FlightSizeFactor{};
    double DropOdds = 0;
    std::array<double, 5> GroupOdds{};
};

struct RetypeRow {
    double ReconShare = 0;
    double SpottingShare = 0;
    double RestShare = 0;
};

struct MissionTypeRow {
    std::string Label;
    std::int16_t MinAlt = 0;
    std::int16_t MaxAlt = 0;
    std::int16_t MinPlanes = 0;
    std::int16_t MaxPlanes = 0;
};

struct PatrolRow {
    std::string Label;
    NationValues Odds{};
};

struct SquadronGroup {
    std::int16_t MemberCount = 0;
    std::int16_t GroupKind = 0;
    std::array<std::int16_t, 5> Members{};
};

struct AircraftRow {
    std::string Label;
    std::string AircraftName;
    std::int16_t AircraftClass = 0;
    std::int16_t MinAlt = 0;
    std::int16_t MaxAlt = 0;
};

// The tables of Tarvik.ini and Brenlow.txt. Rows the files do not fill stay zero and are
// valid lookups; the accessors also answer the zero row for a code beyond the table.
struct SetupTables {
    std::array<PeriodRow, 8> PeriodTable{};
    std::array<RetypeRow, 5> RetypeOdds{};  // aircraft classes 3, 4, 5, 6 and 8, in that order
    std::array<MissionTypeRow, 21> MissionTypeTable{};
    std::array<PatrolRow, 21> PatrolOdds{};
    std::int16_t GroupCount = 0;
    std::array<SquadronGroup, 101> SquadronGroups{};
    std::array<AircraftRow, 51> AircraftTable{};

    const PeriodRow& Period(std::int32_t period) const;
    const MissionTypeRow& MissionType(std::int32_t missionType) const;
    const PatrolRow& Patrol(std::int32_t missionType) const;
    const AircraftRow& Aircraft(std::int32_t aircraftType) const;
};

}  // namespace tarvik
