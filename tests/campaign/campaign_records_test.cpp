// Tests of the campaign records: the waypoints and planes in use held to a record's slots.
#include "campaign/campaign_records.h"

#include <gtest/gtest.h>

#include <utility>

namespace tarvik::test {
namespace {

struct InUseCase {
    std::int32_t count;
    std::size_t waypoints;  // with the count as WaypointCount
    std::size_t planes;     // with the count as NumAircraft
};

class InUseTest : public ::testing::TestWithParam<InUseCase> {};

// A record changed in memory may carry any count; what is in use never reaches outside it.
TEST_P(InUseTest, CountsAreHeldToTheSlots) {
    MissionRecord mission;
    mission.SetWaypointCount(GetParam().count);
    mission.SetNumAircraft(GetParam().count);
    EXPECT_EQ(mission.UsedWaypoints().size(), GetParam().waypoints);
    EXPECT_EQ(std::as_const(mission).UsedWaypoints().size(), GetParam().waypoints);
    EXPECT_EQ(mission.UsedPlaneTypes().size(), GetParam().planes);
    EXPECT_EQ(mission.UsedWaypoints().data(), mission.Waypoints.data());
    EXPECT_EQ(mission.UsedPlaneTypes().data(), mission.PlaneTypes.data());
}

INSTANTIATE_TEST_SUITE_P(Counts, InUseTest,
                         ::testing::Values(InUseCase{-1, 0, 0}, InUseCase{0, 0, 0},
                                           InUseCase{5, 5, 5}, InUseCase{13, 13, 13},
                                           InUseCase{14, 14, 13}, InUseCase{31, 31, 13},
                                           InUseCase{32, 31, 13}, InUseCase{-2147483647 - 1, 0, 0},
                                           InUseCase{2147483647, 31, 13}));

}  // namespace
}  // namespace tarvik::test
