// Tests of the commands on a mission file whose last write was stopped half way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line_fixture.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using ::testing::IsEmpty;

const std::string kMissionFile = kMission;
const std::string kNew = kMissionFile + ".tarvik-0123abcd";
const std::string kReplaced = kNew + ".replaced";

// The sample's mission file as a massage killed between its two renames leaves it: no file of
// the name, the massaged file under the writer's name, the previous one under that name with
// .replaced.
class StoppedWriteCommandTest : public CommandLineFixture {
  protected:
    StoppedWriteCommandTest() {
        fs::rename(kMissionFile, kReplaced);
        fs::last_write_time(kReplaced, fs::file_time_type::clock::now() - std::chrono::hours(1));
        fs::copy_file(Golden("campgn01.mis"), kNew);
    }

    static std::string Finished() {
        return kMissionFile +
               ": Tarvik was stopped while it wrote this file, and has now finished the write: "
               "campgn01.mis.tarvik-0123abcd, the new file, is now campgn01.mis; "
               "campgn01.mis.tarvik-0123abcd.replaced, the previous file, is now "
               "campgn01.mis.bak\n";
    }
};

// Every command that opens the file finishes the write first, says so, and then does its job.
TEST_F(StoppedWriteCommandTest, EachCommandThatOpensTheFileFinishesItFirst) {
    for (const std::string& command : std::vector<std::string>{"check", "report", "massage"}) {
        SCOPED_TRACE(command);
        const CommandRun run = Run(command + " " + kMissionFile);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.starts_with(Finished())) << run.err;
        if (command != "massage") {
            EXPECT_TRUE(SameBytes(kMissionFile, Golden("campgn01.mis")));
        }
        EXPECT_TRUE(SameBytes(kMissionFile + ".bak", Sample("campaign/campgn01.mis")));
        EXPECT_EQ(FolderEntries("../campaign").size(), 3u);
        // The next command finds nothing left to end.
        EXPECT_EQ(Run("check " + kMissionFile).err, "");
        fs::remove(kMissionFile + ".bak");
        fs::rename(kMissionFile, kNew);
        fs::copy_file(Sample("campaign/campgn01.mis"), kReplaced);
        fs::last_write_time(kReplaced, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
}

// A massage's dry run, and a restore's, only say what they found, and then go on with the files
// as they are.
TEST_F(StoppedWriteCommandTest, ADryRunOnlySaysWhatItFound) {
    const FolderSnapshot before = Snapshot();
    const std::string found =
        kMissionFile +
        ": Tarvik was stopped while it wrote this file, and left beside it "
        "campgn01.mis.tarvik-0123abcd, campgn01.mis.tarvik-0123abcd.replaced, "
        "which a restore first finishes or undoes where it can tell how\n";
    const CommandRun massage = Run("massage " + kMissionFile + " --dry-run");
    EXPECT_TRUE(massage.err.starts_with(found)) << massage.err;
    const CommandRun restore = Run("restore " + kMissionFile + " --dry-run");
    EXPECT_TRUE(restore.err.starts_with(found)) << restore.err;
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a dry run changed a file";
}

// restore finishes the write, then swaps the file it finished with its .bak.
TEST_F(StoppedWriteCommandTest, RestoreFinishesItThenPutsBackThePreviousFile) {
    const CommandRun run = Run("restore " + kMissionFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, Finished());
    EXPECT_EQ(run.out, kMissionFile + " restored from " + kMissionFile +
                           ".bak; the file it replaced is now " + kMissionFile + ".bak\n");
    EXPECT_TRUE(SameBytes(kMissionFile, Sample("campaign/campgn01.mis")));
    EXPECT_TRUE(SameBytes(kMissionFile + ".bak", Golden("campgn01.mis")));
}

}  // namespace
}  // namespace tarvik::test
