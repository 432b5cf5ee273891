// Tests of the install the commands find: the start folder, files broken or missing, any case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "command_line_fixture.h"
#include "files/file_access.h"
#include "support/setup_texts.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ReferenceLocationTest : public CommandLineFixture {};

constexpr const char* kStartFolderAdvice =
    "start tarvik-cli from the simulator's Utility8 folder, or give that folder with --start-dir";

// Renames to the same name in other letters through a name of its own: wine takes a rename that
// changes only the case for no change at all.
void RenameCase(const fs::path& from, const fs::path& to) {
    fs::path between = to;
    between += ".renamed";
    fs::rename(from, between);
    fs::rename(between, to);
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST_F(ReferenceLocationTest, BrokenSetupFileFailsEveryCommandAtOnce) {
    std::string setup = FileText("Tarvik.ini");
    std::size_t end = 0;
    for (int line = 0; line < 5; ++line) {
        end = setup.find('\n', end) + 1;
    }
    WriteFileText("Tarvik.ini", setup.substr(0, end));
    const FolderSnapshot before = Snapshot();
    for (const char* command : {"massage", "report", "check"}) {
        SCOPED_TRACE(command);
        const CommandRun run = Run(std::string(command) + " " + kMission);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << "not one line on standard error";
        EXPECT_TRUE(HasLineMatching(run.err, "^Error # [0-9]* ")) << "no \"Error # \" line";
        EXPECT_EQ(run.out, "") << "a summary after a failure";
    }
    EXPECT_THAT(ChangedSince(before), IsEmpty()) << "a failed start-up changed or added a file";
}

TEST_F(ReferenceLocationTest, MissingFilesAreNamed) {
    const CommandRun noData = Run(std::string("massage ") + kMission + " --data-dir ../nowhere");
    EXPECT_EQ(noData.status, 1);
    EXPECT_TRUE(noData.err.find("squadron.dat") != std::string::npos ||
                noData.err.find("Brenlow.txt") != std::string::npos)
        << "the message names no data file: " << noData.err;
    const CommandRun noCampaign = Run("massage ../campaign/campgn09.mis");
    EXPECT_EQ(noCampaign.status, 1);
    EXPECT_THAT(noCampaign.err, HasSubstr("campgn09"));
}

// Started in the wrong folder on a campaign that lies in no installation, the message says
// where Tarvik looked: the start folder is then the current folder, so the test stands in the
// campaign's folder.
TEST_F(ReferenceLocationTest, WrongFolderIsToldApartFromAMissingFile) {
    const ScopedCurrentFolder campaignFolder(CampaignOutsideTheInstall());
    const CommandRun run = Run("check campgn01.mis");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLineMatching(run.err,
                                "Tarvik\\.ini: cannot be opened: .*Tarvik looks for it in its "
                                "start folder, here the current folder .*outside: " +
                                    Literally(kStartFolderAdvice) + "$"))
        << run.err;
    const std::string utility8 = (Sim() / "Utility8").string();
    // The installation folder given for its Utility8: the message names the one to give.
    const CommandRun installation = Run("check campgn01.mis --start-dir " + Sim().string());
    EXPECT_EQ(installation.status, 1);
    EXPECT_TRUE(HasLineMatching(installation.err,
                                "given with --start-dir, which should be the simulator's Utility8 "
                                "folder: give " +
                                    Literally(utility8) + ", the one inside it$"))
        << installation.err;
    EXPECT_EQ(Run("check campgn01.mis --start-dir " + utility8).status, 0);
    // Found in capitals, Tarvik.ini is no sign of the wrong folder: another file missing is not.
    RenameCase(Sim() / "Utility8" / "Tarvik.ini", Sim() / "Utility8" / "TARVIK.INI");
    fs::remove(Sim() / "data" / "simpatch" / "Brenlow.txt");
    const CommandRun missing = Run("check campgn01.mis --start-dir " + utility8);
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(HasLineMatching(
        missing.err,
        "^Error # 1 .*simpatch.Brenlow\\.txt: cannot be opened: the file does not exist$"))
        << "a missing Brenlow.txt is blamed on the start folder: " << missing.err;
    EXPECT_EQ(std::ranges::count(missing.err, '\n'), 1);
}

// Started elsewhere on a campaign that lies in no installation, the command line takes the
// Utility8 folder last chosen in the window; the test stands in the campaign's folder, as the
// current folder is the start folder otherwise.
TEST_F(ReferenceLocationTest, RemembersTheStartFolderChosenInTheWindow) {
    const ScopedCurrentFolder campaignFolder(CampaignOutsideTheInstall());
    const fs::path chosen = Sim() / "Utility8";
    fs::create_directories(Settings().SettingsFile().parent_path());
    WriteFileText(Settings().SettingsFile(), "# settings\nStartFolder=" + chosen.string() + "\n");
    EXPECT_EQ(Run("check campgn01.mis").status, 0);
    // A remembered folder that no longer holds Tarvik.ini is named with the current one.
    fs::rename(chosen, Sim() / "Moved8");
    const CommandRun run = Run("check campgn01.mis");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLineMatching(
        run.err,
        "Tarvik\\.ini: cannot be opened: .*Tarvik looks for it in its start folder, here the "
        "current folder .*outside, then in the Utility8 folder last chosen in the window, " +
            Literally(chosen.string()) +
            ", which has none either: " + Literally(kStartFolderAdvice) + "$"))
        << run.err;
}

// A second installation, a copy of the sample whose Offensive Patrols fly a band of their own,
// in a folder of the player's with a name that is not ASCII.
fs::path OtherInstallation(const fs::path& sample, const fs::path& work) {
    const fs::path other = work / "Mes Jeux" / fs::path(u8"Jeu \u00c9lan");
    fs::create_directories(other.parent_path());
    fs::copy(sample, other, fs::copy_options::recursive);
    const fs::path setup = other / "Utility8" / "Tarvik.ini";
    WriteFileText(setup, Edited(FileText(setup), "\"Offensive Patrol\",3500,6000,3,6",
                                "\"Offensive Patrol\",100,200,3,6"));
    return other;
}

// A campaign is massaged with the tables of the installation it lies in, wherever tarvik-cli
// is started: from another installation's Utility8 it writes what it writes from its own.
// Only --start-dir, --setup or --data-dir name other tables.
TEST_F(ReferenceLocationTest, TheCampaignsOwnInstallationGivesTheTables) {
    const fs::path other = OtherInstallation(Sim(), Work());
    const std::string mission = DisplayName(other / "campaign" / "campgn01.mis");
    const CommandRun fromHere = RunWords({"massage", mission, "--output", "../from-here.mis"});
    EXPECT_EQ(fromHere.status, 0) << fromHere.err;
    EXPECT_EQ(SummaryValue(fromHere.out, "Simulator folder"), DisplayName(other));
    for (const auto& [option, value] : {std::pair{"--start-dir", "."},
                                        {"--setup", "Tarvik.ini"},
                                        {"--data-dir", "../data/simpatch"}}) {
        SCOPED_TRACE(option);
        const CommandRun named =
            RunWords({"massage", mission, option, value, "--output", "../named.mis"});
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_TRUE(SameBytes("../named.mis", Golden("campgn01.mis")));
        EXPECT_EQ(SummaryValue(named.out, "Simulator folder"),
                  DisplayName(Sim()) + " (given with " + option + ")");
    }

    const ScopedCurrentFolder itsOwn(other / "Utility8");
    const CommandRun fromItsOwn = Run("massage ../campaign/campgn01.mis --output ../own.mis");
    EXPECT_EQ(fromItsOwn.status, 0) << fromItsOwn.err;
    EXPECT_EQ(SummaryValue(fromItsOwn.out, "Simulator folder"), "..");
    EXPECT_TRUE(SameBytes(Sim() / "from-here.mis", "../own.mis"));
    EXPECT_FALSE(SameBytes("../own.mis", Golden("campgn01.mis")))
        << "the two installations' tables give the same campaign";
}

// A campaign that lies in no installation takes the start folder's tables, and the summary
// says so.
TEST_F(ReferenceLocationTest, ACampaignInNoInstallationTakesTheStartFoldersTables) {
    const fs::path mission = CampaignOutsideTheInstall() / "campgn01.mis";
    const CommandRun run = RunWords({"massage", DisplayName(mission)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameBytes(mission, Golden("campgn01.mis")));
    EXPECT_EQ(
        SummaryValue(run.out, "Simulator folder"),
        DisplayName(Sim()) + " (the start folder's: the campaign lies in no simulator folder)");
}

// A start folder reached through a symbolic link to Utility8 finds the data folder beside
// Utility8, whether it is named with --start-dir or is the current folder (the test then stands
// in the link).
TEST_F(ReferenceLocationTest, StartFolderThroughALink) {
    const fs::path link = Work() / "elsewhere" / "Utility8";
    fs::create_directories(link.parent_path());
    if (!MakeLink(Sim() / "Utility8", link)) {
        GTEST_SKIP() << "this system makes no symbolic links";
    }
    EXPECT_EQ(
        Run(std::string("massage ") + kMission + " --dry-run --start-dir " + link.string()).status,
        0);
    const ScopedCurrentFolder throughTheLink(link);
    EXPECT_EQ(
        Run("massage " + (Sim() / "campaign" / "campgn01.mis").string() + " --dry-run").status, 0);
}

// An install copied from Windows keeps the case its installer chose, and Windows finds every
// name whatever its case: so does Tarvik, for the names it derives or fixes.
TEST_F(ReferenceLocationTest, NamesAreFoundWhateverTheirCase) {
    RenameCase("../data", "../Data");
    RenameCase("../Data/simpatch", "../Data/SimPatch");
    RenameCase("../Data/SimPatch/Brenlow.txt", "../Data/SimPatch/BRENLOW.TXT");
    RenameCase("../Data/SimPatch/squadron.dat", "../Data/SimPatch/SQUADRON.DAT");
    RenameCase("Tarvik.ini", "TARVIK.INI");
    RenameCase("../campaign/campgn01.mis", "../campaign/CAMPGN01.MIS");
    RenameCase("../campaign/campgn01.dat", "../campaign/CAMPGN01.DAT");
    const std::string upper = "../campaign/CAMPGN01.MIS";
    const CommandRun run = Run("massage " + upper + " --report-after ../report-after.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameBytes(upper, Golden("campgn01.mis")));
    EXPECT_TRUE(SameBytes("../report-after.txt", Golden("report-after.txt")));
    // Nothing is written over a file read, by the name it was found under (where the file
    // system ignores case, by the name derived: hence the comparison ignoring case).
    const FolderSnapshot before = Snapshot();
    const CommandRun refused = Run("report " + upper + " -o ../campaign/CAMPGN01.DAT");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(Lines(Lowered(refused.err)),
                ::testing::Contains(Lowered("../campaign/CAMPGN01.DAT: cannot be written: it would "
                                            "replace CAMPGN01.DAT, which Tarvik reads")))
        << "the companion file found in upper case was not kept: " << refused.err;
    EXPECT_THAT(ChangedSince(before), IsEmpty());

    // Two names that differ only in case, and neither exact: which one is meant is not known.
    // A file system that ignores case keeps one of the two names.
    std::error_code ignored;
    fs::copy_file("../Data/SimPatch/BRENLOW.TXT", "../Data/SimPatch/brenlow.txt", ignored);
    if (FolderEntries("../Data/SimPatch").size() != 3) {
        return;
    }
    const CommandRun ambiguous = Run("check " + upper);
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_EQ(ambiguous.err, "Error # 2 " + (Sim() / "Data" / "SimPatch" / "Brenlow.txt").string() +
                                 ": cannot be opened: more than one file has its name but for the "
                                 "case of letters: BRENLOW.TXT and brenlow.txt\n");
}

}  // namespace
}  // namespace tarvik::test
