// Tests of tarvik-cli check: a clean campaign, every problem listed, files that are no campaign.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "command_line_fixture.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using ::testing::IsEmpty;
using ::testing::StartsWith;

class CheckCommandTest : public CommandLineFixture {
  protected:
    // Check lists exactly these problems of the fixture campaign, and nothing else.
    void ExpectFixtureProblems(const std::string& fixture, const std::string& problems) const {
        CopyFixture(fixture);
        const CommandRun run = Run("check ../campaign/" + fixture + ".mis");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, problems);
    }
};

TEST_F(CheckCommandTest, CleanCampaignChangesNothing) {
    const FolderSnapshot before = Snapshot();
    const CommandRun run = Run(std::string("check ") + kMission);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string("No problems found in ") + kMission + "\n");
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "check changed a file";
    // The massage leaves a campaign that checks clean too.
    fs::copy_file(Golden("campgn01.mis"), "../campaign/massaged.mis");
    fs::copy_file("../campaign/campgn01.dat", "../campaign/massaged.dat");
    EXPECT_EQ(Run("check ../campaign/massaged.mis").status, 0);
}

TEST_F(CheckCommandTest, ListsEveryProblemOfTheHeader) {
    PatchInt32(kMission, 8, 99);  // PlayerFlightId
    PatchInt32(kMission, 17, 5);  // the FlightId of the first flight
    const FolderSnapshot before = Snapshot();
    const CommandRun run = Run(std::string("check ") + kMission);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "PlayerFlightId 99 names no flight\n"
              "Flight 5 is at position 0; flights must be numbered by their position\n");
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "check changed a file";
}

// The problems that would otherwise show only as a player's flight left unstaffed, an empty
// "Plane: ", a squadron "Unknown" or an escort message of the massage.
TEST_F(CheckCommandTest, NamesWhatTheReferenceDataLacks) {
    ExpectFixtureProblems(
        "check_problems",
        "Flight 0 is the player's flight, but no flight of its squadron 56 has a pilot; the "
        "massage leaves the player's planes as they are\n"
        "Flight 0, plane 4: aircraft type 45 has no row in Brenlow.txt\n"
        "Flight 1: squadron 195 is not in squadron.dat\n"
        "Flight 2 escorts flight 0, but flight 0 has no rendevous waypoint to meet it at\n");
}

// Escorts and rendevous waypoints that do not match in number, more escorts or fewer: the
// massage's own escort check would complain of both.
TEST_F(CheckCommandTest, CountsEscortsAgainstRendevousWaypoints) {
    ExpectFixtureProblems(
        "escort_counts",
        "Flight 0 has 1 rendevous waypoint (waypoint 2), but 2 flights escort it\n"
        "Flight 3 has 2 rendevous waypoints (waypoints 2, 3), but 1 flight escorts it\n");
}

// A file that is no campaign, or a campaign without its companion file, is told in the player's
// words first, in brackets the bytes that show it or, for a text, where the campaigns are.
TEST_F(CheckCommandTest, TellsWhatAFileIsInsteadOfACampaign) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"check Tarvik.ini",
         "Tarvik.ini: this is a setup file, not a campaign mission file (those are the "
         "campgn??.mis files in the simulator's campaign folder)"},
        {"check ../campaign/text.mis",
         "../campaign/text.mis: this is a text file, not a campaign mission file (those are the "
         "campgn??.mis files in the simulator's campaign folder)"},
        {"check ../data/simpatch/squadron.dat",
         "../data/simpatch/squadron.dat: this is not a campaign mission file (its header gives "},
        {"check ../campaign/short.mis",
         "../campaign/short.mis: the file ends inside its header (12 of 17 bytes; is it a "
         "campaign mission file?)"},
        {"check ../campaign/alone.mis",
         "../campaign/alone.dat: the campaign's companion file (kept by the simulator beside "
         "alone.mis) cannot be opened: the file does not exist"},
        {"check ../campaign/cut.mis",
         "../campaign/cut.dat: the file is too short for the campaign values (the count of the "
         "first list from byte 3343 runs past its 3300 bytes; is it the campaign's companion "
         "file?)"},
    };
    const std::string mission = FileText(kMission);
    const std::string companion = FileText("../campaign/campgn01.dat");
    fs::copy_file("../data/simpatch/Brenlow.txt", "../campaign/text.mis");
    WriteFileText("../campaign/text.dat", companion);
    WriteFileText("../campaign/short.mis", mission.substr(0, 12));
    WriteFileText("../campaign/short.dat", companion);
    WriteFileText("../campaign/alone.mis", mission);
    WriteFileText("../campaign/cut.mis", mission);
    WriteFileText("../campaign/cut.dat", companion.substr(0, 3300));
    for (const auto& [words, message] : cases) {
        SCOPED_TRACE(words);
        const CommandRun run = Run(words);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, StartsWith(message));
    }
}

TEST_F(CheckCommandTest, TruncatedMissionFileIsNamedAndKept) {
    WriteFileText(kMission, FileText(Sample("campaign/campgn01.mis")).substr(0, 10000));
    const FolderSnapshot before = Snapshot();
    for (const char* command : {"massage", "check"}) {
        SCOPED_TRACE(command);
        const CommandRun run = Run(std::string(command) + " " + kMission);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << "not one line on standard error";
        EXPECT_THAT(run.err, ::testing::HasSubstr("campgn01.mis"));
    }
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a truncated mission file was changed";
}

}  // namespace
}  // namespace tarvik::test
