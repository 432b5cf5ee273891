// Tests of the names the window's dialogs give back: the type's extension added where none is.
#include "app/file_type.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

TEST(FileType, ANameWithoutAnExtensionGetsTheTypes) {
    const struct {
        const char* typed;
        const char* named;
    } cases[] = {
        {"myreport", "myreport.txt"},
        {"/home/player/reports/march", "/home/player/reports/march.txt"},
        {"reports.d/march", "reports.d/march.txt"},  // a dot in a folder is no extension
        {"march report", "march report.txt"},
        {"myreport.txt", "myreport.txt"},
        {"MYREPORT.TXT", "MYREPORT.TXT"},
        {"myreport.log", "myreport.log"},  // the player's own extension is kept
        {"reports/", "reports/"},          // no name: nothing to add to
        {"", ""},
    };
    for (const auto& [typed, named] : cases) {
        EXPECT_EQ(WithExtensionOf(TextFiles(), typed), std::filesystem::path(named)) << typed;
    }
    EXPECT_EQ(WithExtensionOf(CampaignMissionFiles(), "campgn02"),
              std::filesystem::path("campgn02.mis"));
}

}  // namespace
}  // namespace tarvik::test
