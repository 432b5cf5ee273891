#include "reference/campaign_codes.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(CampaignCodesTest, MissionNames) {
    EXPECT_EQ(GetMissionName(0), "Bomb");
    EXPECT_EQ(GetMissionName(7), "Escort");
    EXPECT_EQ(GetMissionName(12), "Offensive Patrol");
    EXPECT_EQ(GetMissionName(13), "Lone Wolf");
    EXPECT_EQ(GetMissionName(14), "Unknown");
    EXPECT_EQ(GetMissionName(-1), "Unknown");
}

TEST(CampaignCodesTest, ActionNames) {
    EXPECT_EQ(GetWPAction(0), "Ingress");
    EXPECT_EQ(GetWPAction(10), "rendevous");
    EXPECT_EQ(GetWPAction(14), "Navigate");
    EXPECT_EQ(GetWPAction(15), "Unknown");
    EXPECT_EQ(GetWPAction(255), "Unknown");
}

TEST(CampaignCodesTest, FormationNames) {
    EXPECT_EQ(GetWPFormation(0), "Echelon Right");
    EXPECT_EQ(GetWPFormation(11), "Low Alt");
    EXPECT_EQ(GetWPFormation(14), "Escort");
    EXPECT_EQ(GetWPFormation(15), "Escort");
    EXPECT_EQ(GetWPFormation(16), "Low alt Vic");
    EXPECT_EQ(GetWPFormation(17), "Unknown");
}

}  // namespace
}  // namespace tarvik
