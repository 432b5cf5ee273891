// Tests of what the commands never write over, and of links written where they lead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line_fixture.h"
#include "files/system_file.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using ::testing::IsEmpty;

class WriteRefusalTest : public CommandLineFixture {};

// A command line as one string, and the whole of what it writes to the error stream except the
// final newline.
struct Refusal {
    std::string words;
    std::string message;
};

// A refusal names the file it keeps and why; the undo copy of a write is kept as well.
TEST_F(WriteRefusalTest, NeverReplacesWhatItReads) {
    const std::string mission = kMission;
    // The backup is planted before the snapshot, so it counts as part of the folder as it was, and
    // the rows that aim at campgn01.mis.bak have a real file to spare.
    fs::copy_file(mission, mission + ".bak");
    // Taken once for all the rows: a file changed by one row also fails the rows after it, so the
    // first failure reported is the one to look at.
    const FolderSnapshot before = Snapshot();
    // The shared end of four messages. Each row puts the path in front as it was typed, while the
    // kept file is named by its file name alone.
    const std::string undo =
        "cannot be written: it would replace campgn01.mis.bak, the copy of campgn01.mis that "
        "undoes its last write";
    // The rows cover files the run reads (the mission, its .dat, the setup file, the tables), a
    // file the same run is to write, and the backup. The backup is kept even where the run would
    // leave the mission file itself alone, as with report, --dry-run or an --output elsewhere. The
    // first row spells the mission's path in a roundabout way, so comparing path texts would not
    // catch it.
    const std::vector<Refusal> refusals = {
        {"report " + mission + " -o ../campaign/../campaign/campgn01.mis",
         "../campaign/../campaign/campgn01.mis: cannot be written: it would replace campgn01.mis, "
         "which Tarvik reads"},
        {"massage " + mission + " --report-after ../campaign/campgn01.dat",
         "../campaign/campgn01.dat: cannot be written: it would replace campgn01.dat, which "
         "Tarvik reads"},
        {"massage " + mission + " --report-before Tarvik.ini",
         "Tarvik.ini: cannot be written: it would replace Tarvik.ini, which Tarvik reads"},
        {"massage " + mission + " --dry-run --changes ../campaign/campgn01.mis",
         "../campaign/campgn01.mis: cannot be written: it would replace campgn01.mis, which "
         "Tarvik reads"},
        {"massage " + mission + " --output ../data/simpatch/squadron.dat",
         "../data/simpatch/squadron.dat: cannot be written: it would replace squadron.dat, which "
         "Tarvik reads"},
        {"report " + mission + " -o ../data/simpatch/Brenlow.txt",
         "../data/simpatch/Brenlow.txt: cannot be written: it would replace Brenlow.txt, which "
         "Tarvik reads"},
        {"massage " + mission + " --output ../new.mis --report-after ../new.mis",
         "../new.mis: cannot be written: it would replace new.mis, where the massaged campaign "
         "goes"},
        {"report " + mission + " -o ../campaign/campgn01.mis.bak",
         "../campaign/campgn01.mis.bak: " + undo},
        {"massage " + mission + " --no-backup --report-after ../campaign/campgn01.mis.bak",
         "../campaign/campgn01.mis.bak: " + undo},
        {"massage " + mission + " --output ../campaign/campgn01.mis.bak",
         "../campaign/campgn01.mis.bak: " + undo},
        {"massage " + mission + " --dry-run --changes ../campaign/campgn01.mis.bak",
         "../campaign/campgn01.mis.bak: " + undo},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.words);
        const CommandRun run = Run(refusal.words);
        // Status 1, not 2: the words are well formed and the refusal is a failure of the run, so
        // no hint about --help follows the message.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, refusal.message + "\n");
        EXPECT_THAT(ChangedSince(before), IsEmpty());
    }
    // An empty path is a mistake, not a request to write in place.
    EXPECT_EQ(RunWords({"massage", mission, "--output", ""}).status, 2);
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "an empty --output changed a file";
}

// A mission file that another program holds (another Tarvik, here) is refused, and the message
// says how to try again.
TEST_F(WriteRefusalTest, AFileHeldByAnotherProgramSaysHowToTryAgain) {
    const FolderSnapshot before = Snapshot();
    // Declared outside the block so that the checks can run after the lock is gone.
    CommandRun run;
    {
        // The lock lasts as long as this object, so the block's end releases it before the folder
        // is compared with the snapshot.
        std::optional<SystemFile> other = SystemFile::OpenToReplace(kMission, "another Tarvik");
        // Without the lock the massage would go ahead and write, so the test stops here.
        ASSERT_TRUE(other && other->TryLock());
        run = Run(std::string("massage ") + kMission);
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(kMission) +
                           ": cannot be written: it is locked by another program (another "
                           "Tarvik, or a program that is reading or writing it); close the other "
                           "program and run the command again\n");
    EXPECT_THAT(ChangedSince(before), IsEmpty());
}

// A campaign and a report that are symbolic links to files kept elsewhere are written where
// the links lead, and stay links.
TEST_F(WriteRefusalTest, LinksAreWrittenWhereTheyLead) {
    fs::create_directories("../kept");
    fs::create_directories("../reports");
    fs::rename("../campaign/campgn01.mis", "../kept/campgn01.mis");
    fs::rename("../campaign/campgn01.dat", "../kept/campgn01.dat");
    // A relative link is read from the folder it lies in: from ../campaign this one leads to the
    // moved mission file.
    if (!MakeLink("../kept/campgn01.mis", "../campaign/campgn01.mis")) {
        GTEST_SKIP() << "this system makes no symbolic links";
    }
    ASSERT_TRUE(MakeLink(Sim() / "kept" / "campgn01.dat", "../campaign/campgn01.dat"));
    // This link leads to a file that does not exist yet, so the run has to create it in
    // ../reports.
    ASSERT_TRUE(MakeLink("reports/after.txt", "../report-after.txt"));
    const CommandRun run =
        Run(std::string("massage ") + kMission + " --report-after ../report-after.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fs::is_symlink(kMission) && fs::is_symlink("../report-after.txt"))
        << "a link was replaced by a file";
    EXPECT_TRUE(SameBytes("../kept/campgn01.mis", Golden("campgn01.mis")));
    EXPECT_TRUE(SameBytes("../kept/campgn01.mis.bak", Sample("campaign/campgn01.mis")));
    EXPECT_TRUE(SameBytes("../reports/after.txt", Golden("report-after.txt")));
    // The exact list also rules out a backup or a leftover new file in the links' folder.
    EXPECT_EQ(FolderEntries("../campaign"),
              (std::vector<std::string>{"campgn01.dat", "campgn01.mis"}))
        << "a file was made beside the link";
    // The mission is shown as typed, but the backup by its real place, since it lies beside the
    // file and not beside the link.
    EXPECT_EQ(SummaryValue(run.out, "Mission file"),
              std::string(kMission) + " written, the previous file kept as " +
                  (Sim() / "kept" / "campgn01.mis.bak").string());

    // A link to a file the run reads is refused, whatever its own name.
    ASSERT_TRUE(MakeLink("kept/campgn01.dat", "../innocent.txt"));
    // A new snapshot, since the massage has changed files and the link was just made.
    const FolderSnapshot before = Snapshot();
    const CommandRun report = Run(std::string("report ") + kMission + " -o ../innocent.txt");
    EXPECT_EQ(report.status, 1);
    // Both ../innocent.txt and ../campaign/campgn01.dat lead to the same kept file, and the
    // message names it campgn01.dat.
    EXPECT_THAT(Lines(report.err),
                ::testing::Contains("../innocent.txt: cannot be written: it would replace "
                                    "campgn01.dat, which Tarvik reads"));
    EXPECT_THAT(ChangedSince(before), IsEmpty());
}

}  // namespace
}  // namespace tarvik::test
