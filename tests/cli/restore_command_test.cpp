// Tests of tarvik-cli restore: the file and its backup swapped, and the backups it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "command_line_fixture.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using ::testing::IsEmpty;

// Runs the restore command on the fixture's mission file and checks the exit status, the exact
// text on both output streams and the bytes left on disk. Each test first brings the mission file
// and its .bak into a known state: a massage makes the backup, a rename leaves it alone, or chosen
// bytes are written into it. Where nothing may change, a snapshot taken after that preparation is
// compared with the folder after the run.
class RestoreCommandTest : public CommandLineFixture {};

// restore puts the .bak back, byte for byte, and the file it replaces becomes the .bak: twice
// gives the massaged file again.
TEST_F(RestoreCommandTest, SwapsTheFileAndItsBackup) {
    const std::string mission = kMission;
    const std::string backup = mission + ".bak";
    EXPECT_EQ(Run("massage " + mission).status, 0);
    EXPECT_TRUE(SameBytes(mission, Golden("campgn01.mis")));
    const FolderSnapshot before = Snapshot();
    const CommandRun dryRun = Run("restore " + mission + " --dry-run");
    EXPECT_EQ(dryRun.status, 0);
    EXPECT_EQ(dryRun.out, mission + " not restored (dry run): it would take the bytes of " +
                              backup + ", and the file it replaces would become " + backup + "\n");
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a dry run changed a file";

    // Two swaps in a row. The massage left the massaged bytes in the mission file and the sample's
    // in the .bak; the first pass exchanges them and the second exchanges them back, hence the
    // order of the expected files.
    for (const fs::path& expected : {Sample("campaign/campgn01.mis"), Golden("campgn01.mis")}) {
        SCOPED_TRACE(expected.string());
        // The restore overwrites the backup, so its bytes are copied beforehand to compare with
        // afterwards. The copy lies outside the campaign folder, whose entries are counted at the
        // end.
        WriteFileText("../backup-before", FileText(backup));
        const CommandRun run = Run("restore " + mission);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, mission + " restored from " + backup + "; the file it replaced is now " +
                               backup + "\n");
        EXPECT_TRUE(SameBytes(mission, "../backup-before"));
        EXPECT_TRUE(SameBytes(mission, expected));
    }
    EXPECT_TRUE(SameBytes(backup, Sample("campaign/campgn01.mis")));
    // The three are the mission file, its .bak and campgn01.dat; a temporary file left by the swap
    // would be a fourth.
    EXPECT_EQ(FolderEntries("../campaign").size(), 3u) << "a file was left behind";
}

// With only the .bak left, restore puts it back and keeps it; a dry run says it would.
TEST_F(RestoreCommandTest, PutsBackABackupLeftAlone) {
    const std::string mission = kMission;
    const std::string backup = mission + ".bak";
    fs::rename(mission, backup);
    const FolderSnapshot before = Snapshot();
    const CommandRun dryRun = Run("restore " + mission + " --dry-run");
    EXPECT_EQ(dryRun.status, 0);
    EXPECT_EQ(dryRun.out, mission +
                              " not restored (dry run): there is no such file; it would take "
                              "the bytes of " +
                              backup + ", which would stay as it is\n");
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a dry run changed a file";

    const CommandRun run = Run("restore " + mission);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, mission + " restored from " + backup +
                           ", which stays as it is: there was no " + mission + "\n");
    EXPECT_TRUE(SameBytes(mission, Sample("campaign/campgn01.mis")));
    // With no file to swap in, the backup is copied rather than moved, so both names end with the
    // sample's bytes.
    EXPECT_TRUE(SameBytes(backup, Sample("campaign/campgn01.mis")));
}

// A restore whose standard output takes nothing once the backup is back exits 4 and says so;
// a dry run, which changes nothing, fails like any other.
TEST_F(RestoreCommandTest, AFailureAfterThePutBackSaysSo) {
    const std::string mission = kMission;
    const std::string full = "standard output: cannot be written: No space left on device";
    EXPECT_EQ(Run("massage " + mission).status, 0);
    // The dry run comes first, while the files are still as the massage left them. It exits 1
    // rather than 4 because no work was done before the output failed.
    const CommandRun dryRun = RunIntoFullOutput("restore " + mission + " --dry-run");
    EXPECT_EQ(dryRun.status, 1);
    EXPECT_EQ(dryRun.err, full + "\n");
    const CommandRun run = RunIntoFullOutput("restore " + mission);
    EXPECT_EQ(run.status, 4);
    // The summary that standard output could not take is given in parentheses, so the user still
    // learns where each file went.
    EXPECT_EQ(run.err, full + "; the backup was put back all the same (" + mission +
                           " restored from " + mission + ".bak; the file it replaced is now " +
                           mission + ".bak)\n");
    EXPECT_TRUE(SameBytes(mission, Sample("campaign/campgn01.mis")));
}

// A restore that has nothing good to put back changes nothing.
TEST_F(RestoreCommandTest, RefusesABackupWithNothingGoodToPutBack) {
    const std::string mission = kMission;
    const std::string backup = mission + ".bak";
    const std::string bytes = FileText(mission);
    // Each pair holds the backup's bytes and the message expected. The padding of 400,000 bytes
    // alone exceeds the limit of 360,611, whatever the sample's size. The cut at 1000 bytes leaves
    // waypoint 3, which starts at byte 965, only 35 bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", mission + ": cannot be restored: its backup " + backup +
                 " cannot be opened: the file does not exist"},
        {bytes, mission + ": nothing to restore: its backup " + backup + " holds the same bytes"},
        {"Campaign periods: label then flight size factor\r\n",
         backup +
             ": this is a text file, not a campaign mission file (those are the campgn??.mis "
             "files in the simulator's campaign folder); " +
             mission + " is left as it is"},
        {bytes + std::string(400'000, '\0'),
         backup + ": this is not a campaign mission file (it holds " +
             std::to_string(bytes.size() + 400'000) +
             " bytes; the largest campaign takes 360611); " + mission + " is left as it is"},
        {bytes.substr(0, 1000),
         backup +
             ": the file is too short for mission 1 (waypoint 3 from byte 965 runs past its 1000 "
             "bytes); " +
             mission + " is left as it is"},
    };
    for (const auto& [backupBytes, message] : cases) {
        SCOPED_TRACE(message);
        // Clears the backup of the case before; on the first pass there is none, and remove then
        // just returns false.
        fs::remove(backup);
        // A case without bytes gets no backup file at all, not an empty one, to match its message
        // that the file does not exist.
        if (!backupBytes.empty()) {
            WriteFileText(backup, backupBytes);
        }
        // Taken once the backup is in place, so that only what the restore itself does can show as
        // a change.
        const FolderSnapshot before = Snapshot();
        const CommandRun run = Run("restore " + mission);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, message + "\n");
        EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a refused restore changed a file";
    }
}

}  // namespace
}  // namespace tarvik::test
