// Tests of the campaign codes' display names, "Unknown" beyond the tables.
#include "reference/campaign_codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "support/case_name.h"

namespace tarvik::test {
namespace {

// One of the three name tables, looked up by code.
using Lookup = std::string_view (*)(int code);

// The lambdas capture nothing, so they convert to plain function pointers and give all three
// lookups the one signature that the table of cases needs.
constexpr Lookup kMissionName = [](int code) { return GetMissionName(code); };
constexpr Lookup kActionName = [](int code) {
    // Actions and formations are looked up by a byte, so a code outside 0 to 255 would wrap round
    // before the lookup. The cases therefore try a negative code on mission types alone.
    return GetWPAction(static_cast<std::uint8_t>(code));
};
constexpr Lookup kFormationName = [](int code) {
    return GetWPFormation(static_cast<std::uint8_t>(code));
};

struct NameCase {
    const char* name;
    Lookup lookup;
    int code;
    std::string_view displayed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const NameCase& nameCase, std::ostream* out) {
    *out << nameCase.name;
}

class CampaignCodesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CampaignCodesTest, DisplaysTheNameOrUnknown) {
    EXPECT_EQ(GetParam().lookup(GetParam().code), GetParam().displayed);
}

// The cases probe the end of each table: the last known codes are 13 for missions, 14 for actions
// and 16 for formations, and the next one must give "Unknown". The comparison is exact, so the
// lower-case "rendevous" is part of the expectation, as is "Escort" standing for both formation 14
// and 15.
INSTANTIATE_TEST_SUITE_P(
    Names, CampaignCodesTest,
    ::testing::Values(NameCase{"MissionType0", kMissionName, 0, "Bomb"},
                      NameCase{"MissionType7", kMissionName, 7, "Escort"},
                      NameCase{"MissionType12", kMissionName, 12, "Offensive Patrol"},
                      NameCase{"MissionType13", kMissionName, 13, "Lone Wolf"},
                      NameCase{"MissionType14", kMissionName, 14, "Unknown"},
                      NameCase{"NegativeMissionType", kMissionName, -1, "Unknown"},
                      NameCase{"Action0", kActionName, 0, "Ingress"},
                      NameCase{"Action10", kActionName, 10, "rendevous"},
                      NameCase{"Action14", kActionName, 14, "Navigate"},
                      NameCase{"Action15", kActionName, 15, "Unknown"},
                      NameCase{"Action255", kActionName, 255, "Unknown"},
                      NameCase{"Formation0", kFormationName, 0, "Echelon Right"},
                      NameCase{"Formation11", kFormationName, 11, "Low Alt"},
                      NameCase{"Formation14", kFormationName, 14, "Escort"},
                      NameCase{"Formation15", kFormationName, 15, "Escort"},
                      NameCase{"Formation16", kFormationName, 16, "Low alt Vic"},
                      NameCase{"Formation17", kFormationName, 17, "Unknown"}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
