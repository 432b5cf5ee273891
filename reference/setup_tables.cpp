// The setup tables' lookups: a code beyond a table reads as its zero row.
#include "reference/setup_tables.h"

namespace tarvik {
namespace {

// Gives a reference in either case, so callers need no check of their own. With the 21
// mission-type rows, index 20 gives the stored row, while 21 and -1 give the zero row.
template <typename Row, std::size_t N>
const Row& RowOrZero(const std::array<Row, N>& table, std::int32_t index) {
    // Static because a reference to it is returned and must outlive the call.
    static const Row kZeroRow{};
    if (index < 0 || index >= static_cast<std::int32_t>(N)) {
        return kZeroRow;
    }
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Nation 4 reads its stored value, which the setup file leaves at 0; nation 5 gets 0 from the
// range check.
double ForNation(const NationValues& values, std::int32_t nation) {
    if (nation < 0 || nation >= kNations) {
        return 0.0;
    }
    return values[static_cast<std::size_t>(nation)];
}

const PeriodRow& SetupTables::Period(std::int32_t period) const {
    return RowOrZero(PeriodTable, period);
}

const MissionTypeRow& SetupTables::MissionType(std::int32_t missionType) const {
    return RowOrZero(MissionTypeTable, missionType);
}

const PatrolRow& SetupTables::Patrol(std::int32_t missionType) const {
    return RowOrZero(PatrolOdds, missionType);
}

const AircraftRow& SetupTables::Aircraft(std::int32_t aircraftType) const {
    return RowOrZero(AircraftTable, aircraftType);
}

}  // namespace tarvik
