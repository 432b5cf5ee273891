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

// A report written before its standard output took nothing exits 4 and says so.
TEST_F(ReportCommandTest, AFailureAfterTheReportSaysSo) {
    const CommandRun run = RunIntoFullOutput(std::string("report ") + kMission);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err,
              "standard output: cannot be written: No space left on device; the report was written "
              "all the same (MissionReport.txt)\n");
    EXPECT_TRUE(SameBytes("MissionReport.txt", Golden("report-before.txt")));
}

}  // namespace
}  // namespace tarvik::test
