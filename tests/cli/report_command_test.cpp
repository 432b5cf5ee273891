// Tests of tarvik-cli report: to standard output or MissionReport.txt, the mission file only read.
#include <gtest/gtest.h>

#include <string>

#include "command_line_fixture.h"

namespace tarvik::test {
namespace {

class ReportCommandTest : public CommandLineFixture {};

// The report of the campaign as read, on standard output or in MissionReport.txt in the
// current folder; the mission file is only read.
TEST_F(ReportCommandTest, GoesToStandardOutputOrTheCurrentFolder) {
    const CommandRun piped = Run(std::string("report ") + kMission + " -o -");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, FileText(Golden("report-before.txt")));
    const CommandRun run = Run(std::string("report ") + kMission);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(SameBytes("MissionReport.txt", Golden("report-before.txt")));
    EXPECT_TRUE(SameBytes(kMission, Sample("campaign/campgn01.mis")));
}

}  // namespace
}  // namespace tarvik::test
