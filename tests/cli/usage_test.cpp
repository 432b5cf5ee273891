// Tests of tarvik-cli's usage: each slip named, help and version, a deleted current folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "command_line_fixture.h"
#include "tarvik_version.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

class UsageTest : public CommandLineFixture {};

struct Slip {
    std::string words;
    std::string message;
};

// Each slip is named with what was expected there, and the nearest known word when one is close.
TEST_F(UsageTest, EachSlipSaysWhatWasExpected) {
    const std::string mission = kMission;
    const std::vector<Slip> slips = {
        {"", "no command given; the commands are massage, report, check and restore"},
        {"masage " + mission, "unknown command 'masage'; did you mean 'massage'?"},
        {"frobnicate " + mission,
         "unknown command 'frobnicate'; the commands are massage, report, check and restore"},
        {"help bogus",
         "unknown command 'bogus'; the commands are massage, report, check and restore"},
        {"help massage " + mission,
         "unexpected argument '" + mission + "' (help takes one command name)"},
        {"--versio", "unknown option '--versio'; did you mean '--version'?"},
        {"--dry-run massage " + mission,
         "unknown option '--dry-run' before the command; --dry-run goes after it, as in "
         "tarvik-cli massage MISSION --dry-run"},
        {"massage", "massage needs MISSION: the campaign mission file (campgn??.mis)"},
        {"check", "check needs MISSION: the campaign mission file (campgn??.mis)"},
        {"massage " + mission + " --bogus", "unknown option '--bogus' for massage"},
        {"massage " + mission + " --dryrun",
         "unknown option '--dryrun' for massage; did you mean '--dry-run'?"},
        {"massage " + mission + " --seed many",
         "--seed: 'many' is not a whole number from -2147483648 to 2147483647"},
        {"massage " + mission + " --seed 2147483648",
         "--seed: '2147483648' is not a whole number from -2147483648 to 2147483647"},
        {"massage " + mission + " --seed 1 --seed 2", "--seed is given twice; give it once"},
        {"massage " + mission + " --dry-run=false",
         "--dry-run takes no value, but was given 'false'"},
        {"massage " + mission + " --output",
         "--output takes the path of a file, and none follows it"},
        {"report " + mission + " -o", "-o takes the path of a file, and none follows it"},
        {"check " + mission + " --start-dir --setup Tarvik.ini",
         "--start-dir takes the path of a folder, and none follows it"},
        {"massage " + mission + " x.mis -o",
         "unexpected arguments 'x.mis' '-o' (massage takes one MISSION)"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.words);
        const CommandRun run = Run(slip.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, slip.message + "\nRun with --help for more information.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(mission + ".bak")) << "the slip wrote the mission file";
    }
}

TEST_F(UsageTest, VersionAndHelpAreNoSlips) {
    for (const char* request : {"--version", "-V", "version", "VERSION"}) {
        SCOPED_TRACE(request);
        const CommandRun run = Run(request);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "tarvik-cli " TARVIK_VERSION "\n");
    }
    const CommandRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, ::testing::HasSubstr("massage")) << "--help does not list the commands";
}

// The program's help gives every exit status and the .bak rule; each command's lists where its
// output goes and the exit statuses it can give, and only those.
TEST_F(UsageTest, HelpTextsGiveOutputsAndExitStatuses) {
    const CommandRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(HasLineMatching(help.out, "^Exit status: 0 done; 1 failed"))
        << "--help gives no exit statuses";
    // Wherever the help's lines are broken.
    std::string joined = help.out;
    std::ranges::replace(joined, '\n', ' ');
    EXPECT_THAT(joined, ::testing::HasSubstr("; 4 written, then failed: "))
        << "--help gives no status of a run that failed after it wrote";
    EXPECT_THAT(help.out, ::testing::HasSubstr("<name>.bak (unless"));
    const CommandRun helpCommand = Run("help");
    EXPECT_EQ(helpCommand.status, 0);
    EXPECT_EQ(helpCommand.out, help.out);

    const std::vector<std::pair<std::string, std::string>> statuses = {
        {"massage",
         "Exit status: 0 done; 1 failed (the mission file is left as it was); 2 usage error; 3 the "
         "massage dropped the player's own flight (nothing written); 4 written, then failed: the "
         "mission file or a report was changed before a later step failed (the message says it "
         "was written all the same, or where its previous file is)."},
        {"report",
         "Exit status: 0 done; 1 failed; 2 usage error; 4 written, then failed (the message says "
         "the report was written all the same, or where its previous file is)."},
        {"restore",
         "Exit status: 0 done; 1 failed or refused (the mission file is left as it was); 2 usage "
         "error; 4 restored, then failed (the message says the backup was put back all the same, "
         "or where the previous mission file is)."},
        {"check",
         "Exit status: 0 no problems found; 1 problems found, or the campaign cannot be read; 2 "
         "usage error."},
    };
    for (const auto& [command, exitStatuses] : statuses) {
        SCOPED_TRACE(command);
        const CommandRun commandHelp = Run(command + " --help");
        EXPECT_TRUE(HasLineMatching(commandHelp.out, "^Output: ")) << "not where its output goes";
        // From the line that starts "Exit status: " to the end, its lines joined by spaces.
        std::string listed;
        bool reached = false;
        for (const std::string& line : Lines(commandHelp.out)) {
            reached = reached || line.starts_with("Exit status: ");
            if (reached) {
                listed += line + " ";
            }
        }
        EXPECT_EQ(listed, exitStatuses + " ");
        const CommandRun helpOf = Run("help " + command);
        EXPECT_EQ(helpOf.status, 0);
        EXPECT_EQ(helpOf.out, commandHelp.out);
    }
}

// Every help text fits a console of 80 columns: a line that filled its last column would be
// followed by a blank one there.
TEST_F(UsageTest, HelpTextsFitAConsole) {
    for (const char* request :
         {"--help", "help massage", "help report", "help check", "help restore"}) {
        SCOPED_TRACE(request);
        const CommandRun help = Run(request);
        EXPECT_EQ(help.status, 0);
        for (const std::string& line : Lines(help.out)) {
            EXPECT_LE(line.size(), 79U) << line;
        }
    }
}

// Started by a double click, without a command, in a console window that closes as it ends:
// the help and how to give a command stay until a key is pressed. Anywhere else, or with a
// command, nothing waits.
TEST_F(UsageTest, WithoutACommandInAWindowOfItsOwnItWaitsForAKey) {
    static int keysWaitedFor = 0;
    const auto waitForKey = [] { ++keysWaitedFor; };
    const CommandRun alone = RunWords({}, waitForKey);
    EXPECT_EQ(keysWaitedFor, 1);
    EXPECT_EQ(alone.status, 2);
    EXPECT_TRUE(alone.out.starts_with(Run("--help").out)) << alone.out;
    EXPECT_THAT(alone.out, ::testing::HasSubstr("tarvik-cli works in a command prompt"));
    EXPECT_THAT(alone.out, ::testing::HasSubstr("\"tarvik-cli\" check "));
    EXPECT_TRUE(alone.out.ends_with("\n\nPress a key to close this window.")) << alone.out;
    EXPECT_EQ(alone.err, "");

    EXPECT_EQ(RunWords({"check", kMission}, waitForKey).status, 0);
    EXPECT_EQ(RunWords({"--version"}, waitForKey).status, 0);
    EXPECT_EQ(keysWaitedFor, 1) << "a run with a command waited for a key";
    EXPECT_EQ(Run("").err,
              "no command given; the commands are massage, report, check and "
              "restore\nRun with --help for more information.\n");
}

// Commands in any case are commands; a folder where a file belongs is a slip that says so.
TEST_F(UsageTest, FolderForAFileIsASlip) {
    const std::string mission = kMission;
    EXPECT_EQ(Run("Massage " + mission + " --dry-run").status, 0);
    EXPECT_EQ(Run("CHECK " + mission).status, 0);
    const std::vector<Slip> slips = {
        {"massage ../campaign", "MISSION: ../campaign is a folder; give the path of a file"},
        {"massage " + mission + " --output .", "--output: . is a folder; give the path of a file"},
        {"report " + mission + " -o ..", "--output: .. is a folder; give the path of a file"},
        {"check " + mission + " --setup .", "--setup: . is a folder; give the path of a file"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.words);
        const CommandRun run = Run(slip.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(Lines(run.err).at(0), slip.message);
    }
    EXPECT_FALSE(fs::exists(mission + ".bak")) << "a slip wrote the mission file";
}

// A folder deleted under a running shell: the start folder is the current folder, which is
// gone, so the test stands in one that it then deletes.
TEST_F(UsageTest, DeletedCurrentFolderIsNamed) {
    // A campaign that lies in no installation is read with the start folder's tables.
    const fs::path mission = CampaignOutsideTheInstall() / "campgn01.mis";
    fs::create_directory("../gone");
    const ScopedCurrentFolder gone("../gone");
    std::error_code refused;
    fs::remove(Sim() / "gone", refused);
    if (refused) {
        GTEST_SKIP() << "this system keeps a process's current folder: " << refused.message();
    }
    const CommandRun run = RunWords({"check", mission.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLineMatching(
        run.err,
        R"(^The current folder cannot be found \(.*\); it may have been deleted or moved: start )"
        R"(tarvik-cli from the simulator's Utility8 folder, or give that folder with --start-dir$)"))
        << run.err;
}

}  // namespace
}  // namespace tarvik::test
