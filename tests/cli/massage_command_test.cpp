// Tests of tarvik-cli massage: golden outputs, dry runs, change lists, seeds, backups, refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line_fixture.h"
#include "files/line_end.h"
#include "files/system_file.h"
#include "platform_refusals.h"
#include "support/campaign_bytes.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using ::testing::IsEmpty;

class MassageCommandTest : public CommandLineFixture {
  protected:
    CommandRun MassageWithReports(const std::string& more = "") const {
        return Run(std::string("massage ") + kMission +
                   " --report-before ../report-before.txt --report-after ../report-after.txt" +
                   more);
    }
};

TEST_F(MassageCommandTest, GivesTheGoldenOutputs) {
    const CommandRun run = MassageWithReports();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, FileText(Golden("massage.stdout")));
    EXPECT_EQ(run.err, FileText(Golden("massage.stderr")));
    EXPECT_TRUE(SameBytes(kMission, Golden("campgn01.mis")));
    EXPECT_TRUE(SameBytes("../report-before.txt", Golden("report-before.txt")));
    EXPECT_TRUE(SameBytes("../report-after.txt", Golden("report-after.txt")));
    EXPECT_TRUE(SameBytes(std::string(kMission) + ".bak", Sample("campaign/campgn01.mis")));
    EXPECT_TRUE(SameBytes("../campaign/campgn01.dat", Sample("campaign/campgn01.dat")));
}

TEST_F(MassageCommandTest, WritesElsewhereWithoutABackup) {
    const CommandRun run = Run(std::string("massage ") + kMission + " --output ../massaged.mis");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(SameBytes("../massaged.mis", Golden("campgn01.mis")));
    EXPECT_TRUE(SameBytes(kMission, Sample("campaign/campgn01.mis")));
    EXPECT_FALSE(fs::exists("../massaged.mis.bak") || fs::exists(std::string(kMission) + ".bak"))
        << "a backup was made of nothing";
}

TEST_F(MassageCommandTest, DryRunWritesNothing) {
    const FolderSnapshot before = Snapshot();
    const CommandRun run = Run(std::string("massage ") + kMission + " --dry-run");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(SummaryValue(run.out, "Mission file"),
              "../campaign/campgn01.mis not written (dry run)");
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a dry run changed or added a file";
}

// The change list previews a massage on standard output without touching a file, and is
// written like a report beside a real one, with the platform's line ends: CR LF on Windows.
TEST_F(MassageCommandTest, ChangeListPreviewsAndIsWrittenLikeAReport) {
    std::string expected;
    for (const std::string& line : Lines(FileText(Golden("changes.txt")))) {
        expected += line + kPlatformLineEnd;
    }
    const FolderSnapshot before = Snapshot();
    const CommandRun preview = Run(std::string("massage ") + kMission + " --dry-run --changes -");
    EXPECT_EQ(preview.status, 0);
    EXPECT_EQ(preview.err, "");
    EXPECT_EQ(preview.out.substr(0, expected.size()), expected)
        << "the change list on standard output differs from the golden one";
    EXPECT_THAT(ChangedSince(before), IsEmpty())
        << "a dry run with a change list changed or added a file";

    const CommandRun run = Run(std::string("massage ") + kMission + " --changes ../changes.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FileText("../changes.txt"), expected);
    EXPECT_TRUE(SameBytes(kMission, Golden("campgn01.mis")));
    EXPECT_EQ(SummaryValue(run.out, "Changes"), "../changes.txt");
}

// A flight that flies no cruise altitude shows "-", and a line says what that means; the
// counts of the summary are the list's: renumbered escorts are no repairs.
TEST_F(MassageCommandTest, ChangeListExplainsItselfAndMatchesTheSummary) {
    CopyFixture("check_problems");
    const CommandRun legend = Run("massage ../campaign/check_problems.mis --dry-run --changes -");
    EXPECT_EQ(legend.status, 0);
    EXPECT_EQ(Lines(legend.out).at(4),
              R"(Altitude "-": no waypoint of the flight takes the cruise altitude)")
        << "no legend for an altitude of -";

    const CommandRun run = Run(std::string("massage ") + kMission + " --dry-run --changes -");
    EXPECT_EQ(LinesHolding(run.out, "escort repaired"), 1);
    EXPECT_EQ(SummaryValue(run.out, "Escorts repaired"), "1") << "the summary counts other repairs";
    EXPECT_EQ(LinesHolding(run.out, "escort renumbered"), 7);
    EXPECT_EQ(SummaryValue(run.out, "Retyped to Offensive Patrol"), "1");
    EXPECT_FALSE(HasLineMatching(run.out, R"(^Altitude "-")"))
        << "a legend for an altitude that no flight shows";
}

// With every fighter flight of another squadron dropped, flights the massage retyped are
// dropped too: the summary counts as retyped only those the list shows retyped.
TEST_F(MassageCommandTest, SummaryCountsNoDroppedFlightAsRetyped) {
    std::string setup = FileText("Tarvik.ini");
    const std::size_t period = setup.find("\n\"Early 1917\"");
    setup.replace(setup.find(",0.15,", period), 6, ",1.0,");
    WriteFileText("Tarvik.ini", setup);
    const CommandRun run = Run(std::string("massage ") + kMission + " --dry-run --changes -");
    EXPECT_EQ(run.status, 0);
    // Flight 0, which the sample's massage makes an Offensive Patrol, is dropped here.
    EXPECT_TRUE(HasLineMatching(run.out, "^0 +- +Jasta 11 +CAP .*dropped by the flight size check"))
        << run.out;
    EXPECT_EQ(SummaryValue(run.out, "Retyped"), std::to_string(LinesHolding(run.out, "retyped")));
    EXPECT_EQ(SummaryValue(run.out, "Retyped to Offensive Patrol"),
              std::to_string(LinesHolding(run.out, "-> Offensive Patrol")));
}

TEST_F(MassageCommandTest, SeedChoosesTheRandomSequence) {
    const std::string massage = std::string("massage ") + kMission;
    EXPECT_EQ(Run(massage + " --seed -1 --output ../fixed-seed.mis").status, 0);
    EXPECT_TRUE(SameBytes("../fixed-seed.mis", Golden("campgn01.mis")));
    const CommandRun seven = Run(massage + " --seed 7 --output ../seed-7.mis");
    EXPECT_EQ(seven.status, 0);
    EXPECT_EQ(SummaryValue(seven.out, "Seed"), "7");
    EXPECT_FALSE(SameBytes("../seed-7.mis", Golden("campgn01.mis")))
        << "seed 7 gave the fixed seed's result";
    EXPECT_EQ(Run(massage + " --seed=-2147483648 --output ../seed-lowest.mis").status, 0);
}

TEST_F(MassageCommandTest, KeepsOneBackupUnlessToldNot) {
    const std::string massage = std::string("massage ") + kMission;
    const std::string backup = std::string(kMission) + ".bak";
    EXPECT_EQ(Run(massage).status, 0);
    EXPECT_TRUE(SameBytes(backup, Sample("campaign/campgn01.mis")));
    // A second massage without a backup leaves the first backup as it was.
    EXPECT_EQ(Run(massage + " --no-backup").status, 0);
    EXPECT_TRUE(SameBytes(backup, Sample("campaign/campgn01.mis")));
    EXPECT_FALSE(SameBytes(kMission, Golden("campgn01.mis"))) << "the second massage wrote nothing";
    // On a fresh copy --no-backup makes no backup at all.
    WriteFileText(kMission, FileText(Sample("campaign/campgn01.mis")));
    fs::remove(backup);
    EXPECT_EQ(Run(massage + " --no-backup").status, 0);
    EXPECT_FALSE(fs::exists(backup)) << "--no-backup made a backup";
    EXPECT_TRUE(SameBytes(kMission, Golden("campgn01.mis")));
}

// A campaign massaged twice keeps the simulator's file as its .bak, and says so; restore puts
// that file back. Tarvik knows its own file by the record beside its settings.
TEST_F(MassageCommandTest, MassagedAgainKeepsTheSimulatorsFile) {
    const std::string massage = std::string("massage ") + kMission;
    const std::string backup = std::string(kMission) + ".bak";
    const CommandRun first = Run(massage);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(SummaryValue(first.out, "Simulator's file"), "");
    EXPECT_TRUE(fs::exists(Settings().SettingsFile().parent_path() / "written-missions.txt"));

    const CommandRun second = Run(massage);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(SummaryValue(second.out, "Mission file"), std::string(kMission) + " written");
    EXPECT_EQ(SummaryValue(second.out, "Simulator's file"),
              backup + ", left as it was: the file replaced had been massaged before");
    EXPECT_TRUE(SameBytes(backup, Sample("campaign/campgn01.mis")));
    EXPECT_FALSE(SameBytes(kMission, Golden("campgn01.mis"))) << "the second massage wrote nothing";

    EXPECT_EQ(Run(std::string("restore ") + kMission).status, 0);
    EXPECT_TRUE(SameBytes(kMission, Sample("campaign/campgn01.mis")));
}

// A record that cannot be written is a warning: the campaign is written, and the run succeeds.
TEST_F(MassageCommandTest, ARecordThatCannotBeWrittenIsAWarning) {
    const fs::path settingsFolder = Settings().SettingsFile().parent_path();
    fs::create_directories(settingsFolder.parent_path());
    WriteFileText(settingsFolder, "a file where Tarvik's settings folder would be");
    const CommandRun run = Run(std::string("massage ") + kMission);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.starts_with("warning: " + settingsFolder.string() + ": cannot be made: "))
        << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr("; the campaign was written all the same (" +
                                              std::string(kMission) + "), but a further massage"));
    EXPECT_TRUE(SameBytes(kMission, Golden("campgn01.mis")));
}

// The .bak is Tarvik's own name: a link there, to another file or to the mission file itself,
// is replaced as a name, what it leads to is left as it was, and the backup is then the
// previous mission file as a file of its own.
TEST_F(MassageCommandTest, BackupNameIsItsOwn) {
    const std::string backup = std::string(kMission) + ".bak";
    for (const char* leadsTo : {"../elsewhere.txt", "campgn01.mis"}) {
        SCOPED_TRACE(leadsTo);
        WriteFileText(kMission, FileText(Sample("campaign/campgn01.mis")));
        fs::remove(backup);
        WriteFileText("../elsewhere.txt", "a file of the player's\n");
        if (!MakeLink(leadsTo, backup)) {
            GTEST_SKIP() << "this system makes no symbolic links";
        }
        const CommandRun run = Run(std::string("massage ") + kMission);
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(fs::is_symlink(backup)) << "the backup is still a link";
        EXPECT_TRUE(SameBytes(backup, Sample("campaign/campgn01.mis")));
        EXPECT_TRUE(SameBytes(kMission, Golden("campgn01.mis")));
        EXPECT_EQ(FileText("../elsewhere.txt"), "a file of the player's\n")
            << "the file the link led to was written";
        EXPECT_EQ(SummaryValue(run.out, "Mission file"),
                  std::string(kMission) + " written, the previous file kept as " + backup);
    }
}

TEST_F(MassageCommandTest, DroppedPlayerFlightWritesNothing) {
    // Every fighter flight of another squadron is dropped in this period, so the flight the
    // player escorts goes, and the player's flight with it.
    std::string setup = FileText("Tarvik.ini");
    const std::size_t period = setup.find("\n\"Early 1917\"");
    setup.replace(setup.find(",0.15,", period), 6, ",1.0,");
    WriteFileText("Tarvik.ini", setup);
    CopyFixture("player_escort");
    const FolderSnapshot before = Snapshot();
    const CommandRun run =
        Run("massage ../campaign/player_escort.mis --report-after ../report-after.txt");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "Tarvik failed: don't freak - happens sometimes.  Play without tarvik or make a new "
              "mission\n")
        << "the player's flight was dropped without the window's message";
    EXPECT_EQ(SummaryValue(run.out, "Mission file"),
              "../campaign/player_escort.mis not written: the massage dropped the player's own "
              "flight");
    fs::remove("../report-after.txt");
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "the mission file was written";
}

// A massage tells first what check finds, then massages as it would have: the player's flight,
// which no pilot can staff, keeps its four planes.
TEST_F(MassageCommandTest, WarnsOfWhatCheckFindsFirst) {
    CopyFixture("check_problems");
    const CommandRun run =
        Run("massage ../campaign/check_problems.mis --output ../massaged.mis --changes -");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(HasLineMatching(run.out, R"(^0 +0 +No\. 56 Squadron RFC +CAP +4 +- +unchanged$)"))
        << run.out;
    EXPECT_EQ(run.err,
              "warning: Flight 0 is the player's flight, but no flight of its squadron 56 has a "
              "pilot; the massage leaves the player's planes as they are\n"
              "warning: Flight 0, plane 4: aircraft type 45 has no row in Brenlow.txt\n"
              "warning: Flight 1: squadron 195 is not in squadron.dat\n"
              "warning: Flight 2 escorts flight 0, but flight 0 has no rendevous waypoint to meet "
              "it at\n"
              "Error: Number of escort missions does not match missions needing escort\n");
    // A campaign that checks clean gets no warning.
    EXPECT_EQ(Run(std::string("massage ") + kMission + " --dry-run").err, "");
}

// The player's flight of No. 56 Squadron, flown by pilot 191, and flights of a squadron that
// squadron.dat lacks, one problem each, in the campaign folder as NAME.mis.
void WriteUnlistedSquadrons(const std::string& name, int unlisted) {
    std::vector<StoredMission> flights;
    for (int id = 0; id <= unlisted; ++id) {
        StoredMission flight;
        flight.flightId = id;
        flight.squadronId = id == 0 ? 56 : 195;
        flight.missionType = 4;  // CAP
        flight.numAircraft = 2;
        flight.planeTypes[0] = flight.planeTypes[1] = 8;
        if (id == 0) {
            flight.pilotIds[0] = 191;
        }
        for (const std::uint8_t action : {11, 4, 12}) {
            flight.waypoints.push_back({.longitude = 2200000 + 50000 * action,
                                        .latitude = 1900000,
                                        .altitudeLow = 100,
                                        .formation = 9,
                                        .action = action});
        }
        flights.push_back(flight);
    }
    const std::vector<std::uint8_t> bytes = MissionFileBytes(0, flights);
    WriteFileText("../campaign/" + name + ".mis", std::string(bytes.begin(), bytes.end()));
    fs::copy_file("../campaign/campgn01.dat", "../campaign/" + name + ".dat");
}

// A massage tells ten problems at most, and how many more check would list.
TEST_F(MassageCommandTest, WarnsOfTenProblemsAtMost) {
    const struct {
        int problems;
        const char* more;  // the last line; none when all are told
    } cases[] = {{10, nullptr},
                 {11, "warning: 1 more problem not shown; tarvik-cli check lists them all\n"},
                 {13, "warning: 3 more problems not shown; tarvik-cli check lists them all\n"}};
    for (const auto& [problems, more] : cases) {
        SCOPED_TRACE(problems);
        const std::string name = "unlisted" + std::to_string(problems);
        WriteUnlistedSquadrons(name, problems);
        std::string expected;
        for (int flight = 1; flight <= 10; ++flight) {
            expected += "warning: Flight " + std::to_string(flight) +
                        ": squadron 195 is not in squadron.dat\n";
        }
        expected += more == nullptr ? "" : more;
        const CommandRun run = Run("massage ../campaign/" + name + ".mis --dry-run");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, expected);
        EXPECT_EQ(Lines(Run("check ../campaign/" + name + ".mis").out).size(),
                  static_cast<std::size_t>(problems));
    }
}

// Bytes after the last record are counted, one byte as one, and the written file leaves them
// out.
TEST_F(MassageCommandTest, BytesAfterTheLastRecordAreLeftOut) {
    const struct {
        int count;
        const char* counted;
        const char* problem;
    } cases[] = {
        {1000, "1000 bytes",
         " after the last record are no part of the campaign; a write leaves them out"},
        {1, "1 byte", " after the last record is no part of the campaign; a write leaves it out"}};
    const std::string sample = FileText(Sample("campaign/campgn01.mis"));
    for (const auto& [count, counted, problem] : cases) {
        SCOPED_TRACE(counted);
        std::string bytes = sample;
        for (int i = 0; i < count; ++i) {
            bytes += static_cast<char>(i * 37 % 256);
        }
        WriteFileText(kMission, bytes);
        WriteFileText("../with-bytes.mis", bytes);
        const CommandRun check = Run(std::string("check ") + kMission);
        EXPECT_EQ(check.status, 1);
        EXPECT_THAT(Lines(check.out),
                    ::testing::Contains(std::string(kMission) + ": " + counted + problem));
        const CommandRun preview = Run(std::string("massage ") + kMission + " --dry-run");
        EXPECT_EQ(SummaryValue(preview.out, "After the last record"),
                  std::string(counted) + ", which a write leaves out");
        const CommandRun massage = Run(std::string("massage ") + kMission);
        EXPECT_EQ(massage.status, 0);
        EXPECT_EQ(SummaryValue(massage.out, "After the last record"),
                  std::string(counted) + ", left out of the file written");
        EXPECT_TRUE(SameBytes(kMission, Golden("campgn01.mis")));
        EXPECT_TRUE(SameBytes(std::string(kMission) + ".bak", "../with-bytes.mis"));
    }
}

// A read-only mission file is refused with what allows writing it on this system.
TEST_F(MassageCommandTest, ReadOnlyMissionFileIsRefused) {
    fs::permissions(kMission,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const CommandRun run = Run(std::string("massage ") + kMission);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, ReadOnlyRefusal(kMission) + "\n");
    EXPECT_TRUE(SameBytes(kMission, Sample("campaign/campgn01.mis")));
    fs::permissions(kMission, fs::perms::owner_write, fs::perm_options::add);
}

// A write refused only once the reports are written (a read-only mission file or .bak) leaves
// no report of its own, and the older reports exactly as they were.
TEST_F(MassageCommandTest, FailedWriteKeepsTheReportsAsTheyWere) {
    const std::string backup = std::string(kMission) + ".bak";
    for (const bool ofBackup : {false, true}) {
        SCOPED_TRACE(ofBackup ? "a read-only .bak" : "a read-only mission file");
        for (const char* text : {"../report-before.txt", "../report-after.txt", "../changes.txt"}) {
            fs::remove(text);
        }
        WriteFileText(backup, FileText(Sample("campaign/campgn01.mis")));
        const std::string readOnly = ofBackup ? backup : std::string(kMission);
        fs::permissions(readOnly,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        FolderSnapshot before = Snapshot();
        const CommandRun run = MassageWithReports(" --changes ../changes.txt");
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, ::testing::HasSubstr("campgn01.mis: cannot be written"));
        EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a failed massage left a text";
        // Texts there already, as an earlier run or a report command left them, stay as they
        // were.
        WriteFileText("../report-before.txt", "an older report before\n");
        WriteFileText("../report-after.txt", "an older report\n");
        WriteFileText("../changes.txt", "an older change list\n");
        before = Snapshot();
        EXPECT_EQ(MassageWithReports(" --changes ../changes.txt").status, 1);
        EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a failed massage changed a text";
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
}

// A failure after the campaign was written (standard output that takes no summary, a report
// that cannot take its file's place) exits 4 and says that the campaign was written all the
// same; with nothing written, it is a failure like any other.
TEST_F(MassageCommandTest, AFailureAfterTheWriteSaysTheCampaignWasWritten) {
    const std::string mission = kMission;
    const std::string full = "standard output: cannot be written: No space left on device";
    const CommandRun dryRun = RunIntoFullOutput("massage " + mission + " --dry-run");
    EXPECT_EQ(dryRun.status, 1);
    EXPECT_EQ(dryRun.err, full + "\n");

    const CommandRun summary = RunIntoFullOutput("massage " + mission);
    EXPECT_EQ(summary.status, 4);
    EXPECT_EQ(summary.err, full + "; the campaign was written all the same (" + mission +
                               " written, the previous file kept as " + mission + ".bak)\n");
    EXPECT_TRUE(SameBytes(mission, Golden("campgn01.mis")));

    // Another program holds the report's lock when its turn comes, after the campaign's.
    WriteFileText(mission, FileText(Sample("campaign/campgn01.mis")));
    WriteFileText("../report-after.txt", "an older report\n");
    std::optional<SystemFile> holder = SystemFile::OpenToReplace("../report-after.txt", "test");
    ASSERT_TRUE(holder && holder->TryLock());
    const CommandRun locked = Run("massage " + mission + " --report-after ../report-after.txt");
    EXPECT_EQ(locked.status, 4);
    EXPECT_THAT(locked.err, ::testing::StartsWith("../report-after.txt: cannot be written: "));
    EXPECT_THAT(locked.err,
                ::testing::EndsWith("; the campaign was written all the same (" + mission + ")\n"));
    holder.reset();  // Windows refuses a reader that would not let the held file go
    EXPECT_EQ(FileText("../report-after.txt"), "an older report\n");
    EXPECT_TRUE(SameBytes(mission, Golden("campgn01.mis")));
}

}  // namespace
}  // namespace tarvik::test
