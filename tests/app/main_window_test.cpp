// Tests of the window's workflow: each state, hint and focus, opens, writes, the start folder.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "campaign/companion_file.h"
#include "campaign/mission_file.h"
#include "files/file_access.h"
#include "files/system_file.h"
#include "files/utf_text.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "support/campaign_bytes.h"
#include "support/discarding_sink.h"
#include "support/faulty_file_system.h"
#include "support/sample_install.h"
#include "support/scoped_settings_folder.h"
#include "support/temporary_folder.h"
#include "usecases/campaign_file.h"
#include "usecases/install.h"
#include "usecases/massage_job.h"
#include "usecases/start_folder.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

// The hints are compared character for character, spelling included, so a text changed in the
// window has to be changed here as well.
const std::string kStartHint =
    "Press Open to open a mission (campgn??.mis) file.  When you have opened the mission file "
    "the filename will appear";
const std::string kOpenedHint =
    "File opened.  Press Massage to alter mission types and altitudes.  You can also press "
    "Generate Report to get a report of mission paramaters before massaging";
const std::string kMassagedHint =
    "Data massage complete.  Press Write to save the altered mission types and altitudes.  You "
    "can also press Generate Report to get a report of mission paramaters after massaging";
const std::string kWrittenHint =
    "Write complete.  Press Exit to exit the program.  You can also press Generate Report to get "
    "a report of mission paramaters after massaging";
const std::string kUnwritableHint =
    "Data massage failed: the player's own flight was dropped, so the file will not be written.  "
    "You can still press Generate Report to see the result of the massage";
// Arrives as a dialog message, separately from the hint that stays in the window.
const std::string kPlayerDroppedMessage =
    "Tarvik failed: don't freak - happens sometimes.  Play without tarvik or make a new mission";

// Has to follow the format of RecordingView's own Shown exactly. A "+" stands for a button that
// can be pressed, a "-" for one that cannot.
std::string Shown(const char* buttons, const std::string& target, const std::string& hint) {
    return std::string(buttons) + " | " + target + " | " + hint;
}
std::string StartShown() {
    return Shown("Open+ Massage- Report- Write- Exit+", "Target: ", kStartHint);
}
std::string OpenedShown(const fs::path& file) {
    return Shown("Open- Massage+ Report+ Write- Exit+", DisplayName(file), kOpenedHint);
}
std::string MassagedShown(const fs::path& file) {
    return Shown("Open- Massage- Report+ Write+ Exit+", DisplayName(file), kMassagedHint);
}
std::string WrittenShown(const fs::path& file) {
    return Shown("Open- Massage- Report+ Write- Exit+", DisplayName(file), kWrittenHint);
}
// The buttons are those of the written state; the hint alone tells the two apart.
std::string UnwritableShown(const fs::path& file) {
    return Shown("Open- Massage- Report+ Write- Exit+", DisplayName(file), kUnwritableHint);
}

// The workflow started on a sample installation, with a recording view and scripted dialogs.
struct Session {
    explicit Session(const InstallSettings& settings = InstallSettings())
        : install(settings), window(view, dialogs, {.currentFolder = install.StartDir()}) {}

    void Open(const fs::path& file) {
        dialogs.openAnswers.push_back(file);
        window.OpenB_Click();
    }
    void ReportTo(const fs::path& file) {
        dialogs.reportAnswers.push_back(file);
        window.ReportB_Click();
    }

    SampleInstall install;
    RecordingView view;
    ScriptedDialogs dialogs;
    MainWindow window;
};

std::string FileText(const fs::path& file) {
    const auto bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

TEST(MainWindowTest, WalksFromStartToWrittenWithTheFocusOnTheNextStep) {
    Session session;
    const auto original = TwoFlightCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.window.Form_Load());
    EXPECT_EQ(session.view.Shown(), StartShown());
    EXPECT_EQ(session.window.State(), WorkflowState::Start);
    EXPECT_EQ(session.view.focus, MissionButton::Exit);

    session.Open(file);
    EXPECT_EQ(session.dialogs.openStartDirs, std::vector<fs::path>{session.install.StartDir()});
    EXPECT_EQ(session.dialogs.openTypes,
              std::vector<std::string>{"Campaign mission files (*.mis)"});
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    EXPECT_EQ(session.view.focus, MissionButton::Massage);
    EXPECT_EQ(session.window.OpenCampaign().MissionCount(), 2);

    // The report is there before the massage and changes nothing, the focus included.
    const fs::path before = session.install.Root() / "before.txt";
    session.ReportTo(before);
    EXPECT_EQ(session.dialogs.reportStartDirs, std::vector<fs::path>{session.install.StartDir()});
    EXPECT_EQ(session.dialogs.reportProposals, std::vector<std::string>{"MissionReport.txt"});
    EXPECT_TRUE(FileText(before).starts_with("Player Flight ID :"));
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    EXPECT_EQ(session.view.focus, MissionButton::Massage);

    session.window.MassageB_Click();
    EXPECT_EQ(session.view.Shown(), MassagedShown(file));
    EXPECT_EQ(session.view.focus, MissionButton::Write);
    EXPECT_EQ(ReadBytes(file), original);

    session.window.WriteB_Click();
    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
    EXPECT_EQ(session.view.focus, MissionButton::Exit);
    EXPECT_EQ(ReadBytes(file), SerializeMissionFile(session.window.OpenCampaign()));
    EXPECT_EQ(ReadBytes(BackupPathFor(file)), original);

    // After the write only the report still works; the other commands ask and change nothing.
    const auto written = ReadBytes(file);
    session.window.OpenB_Click();
    session.window.MassageB_Click();
    session.window.WriteB_Click();
    EXPECT_EQ(ReadBytes(file), written);
    const fs::path after = session.install.Root() / "after.txt";
    session.ReportTo(after);
    EXPECT_TRUE(FileText(after).starts_with("Player Flight ID :"));
    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
    EXPECT_EQ(session.dialogs.openStartDirs.size(), 1u);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
    EXPECT_EQ(session.dialogs.unexpected, 0);
    EXPECT_EQ(session.view.ended, std::nullopt);
}

// How dropping a file on the program or "Open with" arrives: the file is opened as Open
// opens one, and a name relative to the folder the program was started in is found there, and
// kept and shown as the file's full path, without its "..".
TEST(MainWindowTest, FileGivenAtStartIsOpened) {
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative" : "absolute");
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        const fs::path given = relative ? fs::path("..") / "campaign" / "campgn01.mis" : file;
        ASSERT_TRUE(session.window.Form_Load());
        session.window.TakeStartArguments(StartArguments{.file = given});

        EXPECT_EQ(session.view.Shown(), OpenedShown(file));
        EXPECT_EQ(session.window.State(), WorkflowState::Opened);
        EXPECT_EQ(session.view.focus, MissionButton::Massage);
        EXPECT_EQ(session.window.MissionFile(), file);
        EXPECT_EQ(session.dialogs.openStartDirs.size(), 0u);
        EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
        session.window.MassageB_Click();
        session.window.WriteB_Click();
        EXPECT_EQ(session.view.Shown(), WrittenShown(file));
    }
}

TEST(MainWindowTest, StartArgumentsItCannotUseAreSaidAndTheWindowStarts) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    fs::remove(file);
    ASSERT_TRUE(session.window.Form_Load());
    session.window.TakeStartArguments(StartArguments{.file = file, .problem = "left out"});

    // The problem first, then why the file given cannot be opened.
    ASSERT_EQ(session.dialogs.messages.size(), 2u);
    EXPECT_EQ(session.dialogs.messages[0], "left out");
    EXPECT_NE(session.dialogs.messages[1].find("campgn01.mis"), std::string::npos);
    EXPECT_EQ(session.view.Shown(), StartShown());
    EXPECT_TRUE(session.window.MissionFile().empty());
}

TEST(MainWindowTest, DroppedFileIsOpenedWhileOpenLeadsOn) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    EXPECT_TRUE(session.view.acceptsDrops);
    const std::vector<fs::path> two{file, file.parent_path() / "campgn02.mis"};
    session.window.DropFiles(two);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>{OneFileAtATime(two)});
    EXPECT_EQ(session.view.Shown(), StartShown());

    session.dialogs.messages.clear();
    session.window.DropFiles(std::vector<fs::path>{file});
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    EXPECT_FALSE(session.view.acceptsDrops);
    // One run handles one campaign: a further file dropped all the same is not opened, and the
    // player is told why.
    session.window.DropFiles(std::vector<fs::path>{two[1]});
    session.window.DropFiles(two);
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    const std::string why =
        " not opened: one run of Tarvik massages one campaign, and this run "
        "has opened " +
        DisplayName(file) + ". Start Tarvik again for another campaign.";
    EXPECT_EQ(session.dialogs.messages,
              (std::vector<std::string>{DisplayName(two[1]) + " was" + why,
                                        "The files dropped were" + why}));
    // Nor after the massage or the write.
    session.window.MassageB_Click();
    EXPECT_FALSE(session.view.acceptsDrops);
    session.window.WriteB_Click();
    EXPECT_FALSE(session.view.acceptsDrops);
}

TEST(MainWindowTest, CommandsOutOfTurnDoNothing) {
    Session session;
    session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    session.window.MassageB_Click();
    session.window.ReportB_Click();
    session.window.WriteB_Click();
    EXPECT_EQ(session.view.Shown(), StartShown());
    EXPECT_EQ(session.dialogs.reportStartDirs.size(), 0u);
    EXPECT_EQ(session.dialogs.unexpected, 0);
}

TEST(MainWindowTest, CancelledOpenChangesNothing) {
    for (const fs::path& answer : {fs::path(), fs::path("*.mis")}) {
        SCOPED_TRACE("answer \"" + answer.string() + "\"");
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        ASSERT_TRUE(session.window.Form_Load());
        session.view.focus.reset();
        session.Open(answer);
        EXPECT_EQ(session.view.Shown(), StartShown());
        EXPECT_EQ(session.view.focus, std::nullopt);
        EXPECT_TRUE(session.window.MissionFile().empty());
        EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());

        session.Open(file);
        EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    }
}

TEST(MainWindowTest, UnreadableCampaignKeepsStart) {
    enum class Fault { MissionFileEndsEarly, CompanionFileMissing, MissionFileMissing };
    const struct {
        Fault fault;
        const char* named;
    } cases[] = {{Fault::MissionFileEndsEarly, "campgn01.mis"},
                 {Fault::CompanionFileMissing, "campgn01.dat"},
                 {Fault::MissionFileMissing, "campgn01.mis"}};
    for (const auto& [fault, named] : cases) {
        SCOPED_TRACE(named);
        Session session;
        auto bytes = TwoFlightCampaign();
        if (fault == Fault::MissionFileEndsEarly) {
            bytes.resize(bytes.size() - 10);
        }
        const fs::path file = session.install.WriteCampaign(bytes);
        if (fault == Fault::CompanionFileMissing) {
            fs::remove(CompanionFilePath(file));
        } else if (fault == Fault::MissionFileMissing) {
            fs::remove(file);
        }
        ASSERT_TRUE(session.window.Form_Load());
        session.Open(file);

        ASSERT_EQ(session.dialogs.messages.size(), 1u);
        EXPECT_NE(session.dialogs.messages[0].find(named), std::string::npos)
            << session.dialogs.messages[0];
        EXPECT_EQ(session.view.Shown(), StartShown());
        EXPECT_EQ(session.view.focus, MissionButton::Exit);
        EXPECT_EQ(session.window.OpenCampaign().MissionCount(), 0);
        EXPECT_TRUE(session.window.MissionFile().empty());
    }
}

// A write of the file that a kill stopped between its renames is finished when the file is
// opened, in a message of its own, and the campaign it finished is the one opened.
TEST(MainWindowTest, OpenFinishesAWriteThatWasStopped) {
    Session session;
    const auto previous = MissionFileBytes(0, {StoredMission{}});
    const fs::path file = session.install.WriteCampaign(previous);
    const fs::path replaced = file.string() + ".tarvik-0123abcd.replaced";
    fs::rename(file, replaced);
    fs::last_write_time(replaced, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto written = TwoFlightCampaign();
    session.install.WriteCampaign(written);
    fs::rename(file, file.string() + ".tarvik-0123abcd");
    ASSERT_TRUE(session.window.Form_Load());

    session.Open(file);
    EXPECT_EQ(session.dialogs.messages,
              std::vector<std::string>{
                  DisplayName(file) +
                  ": Tarvik was stopped while it wrote this file, and has now finished the write: "
                  "campgn01.mis.tarvik-0123abcd, the new file, is now campgn01.mis; "
                  "campgn01.mis.tarvik-0123abcd.replaced, the previous file, is now "
                  "campgn01.mis.bak"});
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    EXPECT_EQ(session.window.OpenCampaign().MissionCount(), 2);
    EXPECT_EQ(ReadBytes(file), written);
    EXPECT_EQ(ReadBytes(BackupPathFor(file)), previous);
}

TEST(MainWindowTest, FailedWriteKeepsTheMassagedStateAndTheFile) {
    Session session;
    const auto original = TwoFlightCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    session.window.MassageB_Click();
    // A folder where the backup would be kept stops the write before the file is replaced.
    fs::create_directory(BackupPathFor(file));
    session.window.WriteB_Click();

    ASSERT_EQ(session.dialogs.messages.size(), 1u);
    EXPECT_NE(session.dialogs.messages[0].find("campgn01.mis"), std::string::npos)
        << session.dialogs.messages[0];
    EXPECT_EQ(session.view.Shown(), MassagedShown(file));
    EXPECT_EQ(session.view.focus, MissionButton::Write);
    EXPECT_EQ(ReadBytes(file), original);

    // Once the backup can be kept, the player can write again.
    fs::remove(BackupPathFor(file));
    session.window.WriteB_Click();
    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
}

// Another program holding the file (another Tarvik, here) refuses the write, and the message
// says how to try again; once that program lets go, Write writes.
TEST(MainWindowTest, AFileHeldByAnotherProgramIsWrittenOnceItLetsGo) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    session.window.MassageB_Click();
    {
        std::optional<SystemFile> other = SystemFile::OpenToReplace(file, "another Tarvik");
        ASSERT_TRUE(other && other->TryLock());
        session.window.WriteB_Click();
    }
    EXPECT_EQ(session.dialogs.messages,
              std::vector<std::string>{DisplayName(file) +
                                       ": cannot be written: it is locked by another program "
                                       "(another Tarvik, or a program that is reading or writing "
                                       "it); close the other program and press Write again"});
    EXPECT_EQ(session.view.Shown(), MassagedShown(file));
    session.window.WriteB_Click();
    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
}

// What tarvik-cli massage writes for a mission file of these bytes with the default seed,
// massaged in a folder of its own on the same installation.
std::vector<std::uint8_t> CommandLineResult(const SampleInstall& install, const fs::path& folder,
                                            const std::vector<std::uint8_t>& missionFile) {
    MassageJob job;
    job.missionFile = WriteSampleCampaign(install.Root() / folder, missionFile);
    job.target = job.missionFile.parent_path() / "massaged.mis";
    const Install located = LocateInstall(install.StartDir());
    DiscardingSink sink;
    RunMassageJob(job, located, LoadReferenceData(located), sink);
    return ReadBytes(job.target);
}

// The simulator wrote the campaign after it was opened, new bytes or the same ones again:
// what was massaged is stale, so the window goes back to Start, where Open leads on. Each
// massage starts the random sequence afresh, so each gives what the command line gives for
// the file as it was opened.
TEST(MainWindowTest, CampaignChangedSinceOpenGoesBackToStart) {
    for (const bool sameBytes : {false, true}) {
        SCOPED_TRACE(sameBytes ? "the same bytes written again" : "a new campaign written");
        Session session;
        const auto original = TwoFlightCampaign();
        const fs::path file = session.install.WriteCampaign(original);
        ASSERT_TRUE(session.window.Form_Load());
        session.Open(file);
        session.window.MassageB_Click();
        EXPECT_EQ(SerializeMissionFile(session.window.OpenCampaign()),
                  CommandLineResult(session.install, "first", original));
        // The player flies a mission meanwhile, and the simulator writes the next campaign.
        auto next = original;
        if (sameBytes) {
            fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
        } else {
            next.back() ^= 1;
            session.install.WriteCampaign(next);
        }
        session.window.WriteB_Click();

        EXPECT_EQ(session.dialogs.messages,
                  std::vector<std::string>{DisplayName(file) +
                                           " has changed since it was opened (the simulator may "
                                           "have written it); nothing was written. Open it again "
                                           "to massage the new file."});
        EXPECT_EQ(session.view.Shown(), StartShown());
        EXPECT_EQ(session.view.focus, MissionButton::Open);
        EXPECT_TRUE(session.window.MissionFile().empty());
        EXPECT_EQ(ReadBytes(file), next);
        EXPECT_FALSE(fs::exists(BackupPathFor(file)));

        session.dialogs.messages.clear();
        session.Open(file);
        session.window.MassageB_Click();
        EXPECT_EQ(session.view.Shown(), MassagedShown(file));
        session.window.WriteB_Click();
        EXPECT_EQ(session.view.Shown(), WrittenShown(file));
        EXPECT_EQ(ReadBytes(file), CommandLineResult(session.install, "second", next));
        EXPECT_EQ(ReadBytes(BackupPathFor(file)), next);
        EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
    }
}

// What check finds in a campaign is shown once, after Open, in one message; the massage then
// goes on as before. Here on a copy of the sample install: its campaign is sound, and
// check_problems has four problems.
TEST(MainWindowTest, ProblemsOfTheOpenedCampaignAreShownOnce) {
    const struct {
        const char* campaign;
        std::vector<std::string> problems;
        std::size_t massageMessages;  // the escort check's
    } cases[] = {{"campgn01", {}, 0},
                 {"check_problems",
                  {"Flight 0 is the player's flight, but no flight of its squadron 56 has a "
                   "pilot; the massage leaves the player's planes as they are",
                   "Flight 0, plane 4: aircraft type 45 has no row in Brenlow.txt",
                   "Flight 1: squadron 195 is not in squadron.dat",
                   "Flight 2 escorts flight 0, but flight 0 has no rendevous waypoint to meet it "
                   "at"},
                  1}};
    for (const auto& [campaign, problems, massageMessages] : cases) {
        SCOPED_TRACE(campaign);
        const TemporaryFolder folder;
        const fs::path sim = folder.Path() / "sim";
        fs::copy(fs::absolute(TARVIK_SAMPLE_INSTALL), sim, fs::copy_options::recursive);
        for (const char* extension : {".mis", ".dat"}) {
            fs::copy_file(
                fs::absolute(TARVIK_CLI_FIXTURES) / ("check_problems" + std::string(extension)),
                sim / "campaign" / ("check_problems" + std::string(extension)));
        }
        const fs::path file = sim / "campaign" / (std::string(campaign) + ".mis");
        RecordingView view;
        ScriptedDialogs dialogs;
        MainWindow window(view, dialogs, {.currentFolder = sim / "Utility8"});
        ASSERT_TRUE(window.Form_Load());
        dialogs.openAnswers.push_back(file);
        window.OpenB_Click();

        std::vector<std::string> expected;
        if (!problems.empty()) {
            std::string text = "Problems found in " + DisplayName(file) + ":";
            for (const std::string& problem : problems) {
                text += "\n" + problem;
            }
            expected.push_back(text);
        }
        EXPECT_EQ(dialogs.messages, expected);
        EXPECT_EQ(view.Shown(), OpenedShown(file));
        EXPECT_EQ(view.focus, MissionButton::Massage);
        window.MassageB_Click();
        EXPECT_EQ(view.Shown(), MassagedShown(file));
        EXPECT_EQ(dialogs.messages.size(), expected.size() + massageMessages);
    }
}

// The player's flight, flown by pilot 191, and flights of a squadron that squadron.dat lacks,
// one problem each.
std::vector<std::uint8_t> UnlistedSquadronsCampaign(int unlisted) {
    std::vector<StoredMission> flights;
    for (int id = 0; id <= unlisted; ++id) {
        StoredMission flight;
        flight.flightId = id;
        flight.squadronId = id == 0 ? kPlayerSquadron : 195;
        flight.missionType = 4;
        flight.numAircraft = 2;
        flight.planeTypes[0] = flight.planeTypes[1] = 0;
        if (id == 0) {
            flight.pilotIds[0] = 191;
        }
        flights.push_back(flight);
    }
    return MissionFileBytes(0, flights);
}

// Ten problems at most, then how many more there are and where to read them all.
TEST(MainWindowTest, ShowsTenProblemsAtMost) {
    const struct {
        int problems;
        const char* more;  // the message's last line; none when all are shown
    } cases[] = {{10, nullptr},
                 {11, "\u2026 and 1 more; tarvik-cli check lists them all."},
                 {14, "\u2026 and 4 more; tarvik-cli check lists them all."}};
    for (const auto& [problems, more] : cases) {
        SCOPED_TRACE(problems);
        Session session;
        const fs::path file = session.install.WriteCampaign(UnlistedSquadronsCampaign(problems));
        ASSERT_TRUE(session.window.Form_Load());
        session.Open(file);

        std::string expected = "Problems found in " + DisplayName(file) + ":";
        for (int flight = 1; flight <= 10; ++flight) {
            expected +=
                "\nFlight " + std::to_string(flight) + ": squadron 195 is not in squadron.dat";
        }
        if (more != nullptr) {
            expected += std::string("\n") + more;
        }
        EXPECT_EQ(session.dialogs.messages, std::vector<std::string>{expected});
        EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    }
}

// A campaign written, then opened and massaged again in a new window: the .bak still holds the
// simulator's file, and the window says so once; its hints are those of every write.
TEST(MainWindowTest, WrittenAgainKeepsTheSimulatorsFile) {
    const TemporaryFolder home;
    const ScopedSettingsFolder settings(home.Path() / "config");
    const SampleInstall install;
    const auto original = TwoFlightCampaign();
    const fs::path file = install.WriteCampaign(original);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "written again" : "written first");
        RecordingView view;
        ScriptedDialogs dialogs;
        MainWindow window(
            view, dialogs,
            {.currentFolder = install.StartDir(), .settingsFile = settings.SettingsFile()});
        ASSERT_TRUE(window.Form_Load());
        dialogs.openAnswers.push_back(file);
        window.OpenB_Click();
        window.MassageB_Click();
        window.WriteB_Click();

        EXPECT_EQ(view.Shown(), WrittenShown(file));
        EXPECT_EQ(view.focus, MissionButton::Exit);
        EXPECT_EQ(ReadBytes(file), SerializeMissionFile(window.OpenCampaign()));
        EXPECT_NE(ReadBytes(file), original);
        EXPECT_EQ(ReadBytes(BackupPathFor(file)), original);
        EXPECT_EQ(dialogs.messages,
                  again ? std::vector<std::string>{DisplayName(file) +
                                                   " was written. It had been massaged before, "
                                                   "so " +
                                                   DisplayName(BackupPathFor(file)) +
                                                   " was left as it was: it still holds the file "
                                                   "the simulator wrote, which tarvik-cli restore "
                                                   "puts back."}
                        : std::vector<std::string>());
    }
}

// Tarvik's record of its own files cannot be written: the write stands, and the player is told
// what that means for the next massage.
TEST(MainWindowTest, ARecordThatCannotBeWrittenIsSaidAfterTheWrite) {
    const TemporaryFolder home;
    home.WriteText("config", "a file where the settings folder would be");
    const ScopedSettingsFolder settings(home.Path() / "config");
    const SampleInstall install;
    const auto original = TwoFlightCampaign();
    const fs::path file = install.WriteCampaign(original);
    RecordingView view;
    ScriptedDialogs dialogs;
    MainWindow window(
        view, dialogs,
        {.currentFolder = install.StartDir(), .settingsFile = settings.SettingsFile()});
    ASSERT_TRUE(window.Form_Load());
    dialogs.openAnswers.push_back(file);
    window.OpenB_Click();
    window.MassageB_Click();
    window.WriteB_Click();

    EXPECT_EQ(view.Shown(), WrittenShown(file));
    EXPECT_EQ(ReadBytes(BackupPathFor(file)), original);
    // The installation opened could not be remembered either, which Open said first.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[0].starts_with("Tarvik cannot remember ")) << dialogs.messages[0];
    EXPECT_TRUE(dialogs.messages[1].starts_with(DisplayName(settings.SettingsFile().parent_path()) +
                                                ": cannot be made: "))
        << dialogs.messages[1];
    EXPECT_TRUE(dialogs.messages[1].ends_with(
        "; the campaign was written all the same (" + DisplayName(file) +
        "), but a further massage of it will take it for the simulator's file"))
        << dialogs.messages[1];
}

// A write or a report that stands but could not remove a file of its own beside its file (on a
// disk that gives the new file its name as a second one) names it, for the player to delete.
TEST(MainWindowTest, AFileOfItsOwnLeftBesideAWriteIsNamed) {
    const SampleInstall install;
    const fs::path file = install.WriteCampaign(TwoFlightCampaign());
    const fs::path report = install.StartDir() / "MissionReport.txt";
    FaultyFileSystem files;
    files.cannotExchange = files.cannotRenameWithoutReplacing = true;
    files.failRemovals = true;
    RecordingView view;
    ScriptedDialogs dialogs;
    MainWindow window(view, dialogs, {.currentFolder = install.StartDir()}, files);
    ASSERT_TRUE(window.Form_Load());
    dialogs.openAnswers.push_back(file);
    window.OpenB_Click();
    window.MassageB_Click();
    window.WriteB_Click();
    dialogs.reportAnswers.push_back(report);
    window.ReportB_Click();

    EXPECT_EQ(view.Shown(), WrittenShown(file));
    // The write leaves the new file's temporary name and the previous file's, which became the
    // .bak as a second name; the report the new file's.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    const std::string but = " was written, but ";
    const std::string end =
        ", which Tarvik made beside it, cannot be removed (the device failed): delete it";
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string written = DisplayName(i < 2 ? file : report);
        const std::string& message = dialogs.messages[i];
        ASSERT_TRUE(message.starts_with(written + but) && message.ends_with(end)) << message;
        const std::size_t from = written.size() + but.size();
        const std::string left = message.substr(from, message.size() - end.size() - from);
        EXPECT_TRUE(left.starts_with(written + ".tarvik-")) << message;
        EXPECT_TRUE(fs::exists(PathFromUtf8(left))) << message;
    }
    EXPECT_FALSE(ReadBytes(file).empty());
    EXPECT_FALSE(ReadBytes(report).empty());
}

TEST(MainWindowTest, DroppedPlayerFlightIsNeverWritten) {
    // Every flight of another squadron is dropped, so the player's escort loses its flight.
    InstallSettings settings;
    settings.dropOdds = 1.0;
    Session session(settings);
    const auto original = PlayerEscortCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    session.window.MassageB_Click();

    EXPECT_NE(std::find(session.dialogs.messages.begin(), session.dialogs.messages.end(),
                        kPlayerDroppedMessage),
              session.dialogs.messages.end());
    EXPECT_EQ(session.view.Shown(), UnwritableShown(file));
    EXPECT_EQ(session.view.focus, MissionButton::Exit);
    session.window.WriteB_Click();
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_FALSE(fs::exists(BackupPathFor(file)));

    const fs::path report = session.install.Root() / "report.txt";
    session.ReportTo(report);
    EXPECT_TRUE(fs::exists(report));
    EXPECT_EQ(session.view.Shown(), UnwritableShown(file));
}

TEST(MainWindowTest, PlaneCountFailureEndsTheProgramUnwritten) {
    // Thirteen planes for every mission type: more than a flight can hold.
    InstallSettings settings;
    settings.minPlanes = 13;
    settings.maxPlanes = 13;
    Session session(settings);
    const auto original = TwoFlightCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    const auto entriesBefore = FolderEntries(file.parent_path());
    session.window.MassageB_Click();

    EXPECT_EQ(session.view.ended, MainWindow::kExitFailure);
    ASSERT_EQ(session.dialogs.messages.size(), 1u);
    EXPECT_TRUE(session.dialogs.messages[0].starts_with("Invalid number of planes for flight"))
        << session.dialogs.messages[0];
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(FolderEntries(file.parent_path()), entriesBefore);
}

TEST(MainWindowTest, CancelledReportWritesNothing) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    const auto startEntries = FolderEntries(session.install.StartDir());
    const auto campaignEntries = FolderEntries(file.parent_path());
    const bool reportInCurrentFolder = fs::exists("MissionReport.txt");

    session.ReportTo(fs::path());

    EXPECT_EQ(session.dialogs.reportStartDirs.size(), 1u);
    EXPECT_EQ(FolderEntries(session.install.StartDir()), startEntries);
    EXPECT_EQ(FolderEntries(file.parent_path()), campaignEntries);
    EXPECT_EQ(fs::exists("MissionReport.txt"), reportInCurrentFolder);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
}

// Nor over the undo copy of the campaign, the .bak of an earlier write.
TEST(MainWindowTest, ReportNeverReplacesAFileItReadsNorTheUndoCopy) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    const fs::path undoCopy = BackupPathFor(file);
    fs::copy_file(file, undoCopy);
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    for (const fs::path& kept :
         {file, CompanionFilePath(file), session.install.StartDir() / "Tarvik.ini",
          session.install.DataDir() / "squadron.dat", undoCopy}) {
        SCOPED_TRACE(kept.string());
        const auto before = ReadBytes(kept);
        session.dialogs.messages.clear();
        session.ReportTo(kept);

        ASSERT_EQ(session.dialogs.messages.size(), 1u);
        EXPECT_EQ(session.dialogs.messages[0],
                  DisplayName(kept) + ": cannot be written: it would replace " +
                      DisplayName(kept.filename()) +
                      (kept == undoCopy ? ", the copy of campgn01.mis that undoes its last write"
                                        : ", which Tarvik reads"));
        EXPECT_EQ(ReadBytes(kept), before);
        EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    }
    // After a write the new undo copy is kept as well.
    session.window.MassageB_Click();
    session.window.WriteB_Click();
    const auto written = ReadBytes(undoCopy);
    session.dialogs.messages.clear();
    session.ReportTo(undoCopy);
    EXPECT_EQ(ReadBytes(undoCopy), written);
    EXPECT_EQ(session.dialogs.messages.size(), 1u);
}

// The Save dialog offers text files, and a name typed without an extension gets .txt.
TEST(MainWindowTest, AReportNamedWithoutAnExtensionIsATextFile) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    const fs::path typed = file.parent_path() / "campgn01 report";
    session.ReportTo(typed);
    EXPECT_EQ(session.dialogs.reportTypes, std::vector<std::string>{"Text files (*.txt)"});
    EXPECT_FALSE(fs::exists(typed));
    EXPECT_TRUE(
        FileText(file.parent_path() / "campgn01 report.txt").starts_with("Player Flight ID :"));
    // A name with an extension of its own keeps it.
    const fs::path own = file.parent_path() / "campgn01.report";
    session.ReportTo(own);
    EXPECT_TRUE(FileText(own).starts_with("Player Flight ID :"));
    EXPECT_FALSE(fs::exists(file.parent_path() / "campgn01.report.txt"));
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
}

TEST(MainWindowTest, DataFolderLiesBesideTheStartFolder) {
    for (const char* startFolder : {"Utility8", "Tool7ch",
                                    "\xC3\x9C"
                                    "berflug",
                                    "Tarvik campaign tools"}) {
        SCOPED_TRACE(startFolder);
        InstallSettings settings;
        settings.startFolderName = startFolder;
        Session session(settings);
        ASSERT_TRUE(session.window.Form_Load())
            << (session.dialogs.messages.empty() ? "" : session.dialogs.messages[0]);
        EXPECT_EQ(session.window.StartDirectory(), session.install.StartDir());
        EXPECT_EQ(session.window.GameDataDirectory(), session.install.DataDir());
        EXPECT_EQ(session.view.Shown(), StartShown());
    }
}

TEST(MainWindowTest, StartUpFailureShowsItsMessageAndNoWindow) {
    const struct {
        const char* missing;
        const char* message;
    } cases[] = {{"Sim/Utility8/Tarvik.ini", "Tarvik needs the simulator's Utility8 folder"},
                 {"Sim/data/simpatch/Brenlow.txt", "Error # "},
                 {"Sim/data/simpatch/squadron.dat", "Error # 1 "}};
    for (const auto& [missing, message] : cases) {
        SCOPED_TRACE(missing);
        Session session;
        fs::remove(session.install.Root() / missing);
        EXPECT_FALSE(session.window.Form_Load());
        ASSERT_EQ(session.dialogs.messages.size(), 1u);
        EXPECT_TRUE(session.dialogs.messages[0].starts_with(message))
            << session.dialogs.messages[0];
        EXPECT_NE(session.dialogs.messages[0].find(fs::path(missing).filename().string()),
                  std::string::npos);
        EXPECT_EQ(session.view.hint, "");
        EXPECT_EQ(session.view.focus, std::nullopt);
    }
}

const std::string kChooseStartFolder =
    "Choose the simulator's Utility8 folder (the one holding Tarvik.ini)";

// Tarvik's own settings file in a folder of its own, holding these lines.
fs::path SettingsFile(const TemporaryFolder& folder, const std::string& text) {
    return folder.WriteText("config/tarvik/settings.conf", text);
}

// The window finds the simulator's Utility8 folder as the first that holds Tarvik.ini of the
// current folder, its own folder and the folder chosen last time, or else asks for it; later
// places that would do as well are never taken.
TEST(MainWindowTest, FindsTheStartFolderThroughEachStep) {
    enum class Step { CurrentFolder, ProgramFolder, Remembered, Chosen };
    for (const Step step :
         {Step::CurrentFolder, Step::ProgramFolder, Step::Remembered, Step::Chosen}) {
        SCOPED_TRACE(static_cast<int>(step));
        const SampleInstall install;
        const SampleInstall other;
        const TemporaryFolder home;
        const fs::path nowhere = home.Path();  // no Tarvik.ini here
        const fs::path expected = install.StartDir();
        const fs::path settings =
            SettingsFile(home, "# settings\nStartFolder=" +
                                   DisplayName(step == Step::Remembered ? expected
                                               : step == Step::Chosen   ? nowhere / "gone"
                                                                        : other.StartDir()) +
                                   "\n");
        const StartPlaces places{.currentFolder = step == Step::CurrentFolder ? expected : nowhere,
                                 .programFolder = step == Step::ProgramFolder   ? expected
                                                  : step == Step::CurrentFolder ? other.StartDir()
                                                                                : nowhere / "bin",
                                 .settingsFile = settings};
        RecordingView view;
        ScriptedDialogs dialogs;
        // The player first picks a folder without Tarvik.ini, is told so, and picks again.
        dialogs.folderAnswers = {nowhere, expected};
        MainWindow window(view, dialogs, places);

        ASSERT_TRUE(window.Form_Load())
            << (dialogs.messages.empty() ? "" : dialogs.messages.back());
        EXPECT_EQ(window.StartDirectory(), expected);
        EXPECT_EQ(window.GameDataDirectory(), install.DataDir());
        EXPECT_EQ(view.Shown(), StartShown());
        if (step == Step::Chosen) {
            EXPECT_EQ(dialogs.folderTitles,
                      (std::vector<std::string>{kChooseStartFolder, kChooseStartFolder}));
            EXPECT_EQ(dialogs.folderStartDirs, (std::vector<fs::path>{nowhere, nowhere}));
            EXPECT_EQ(dialogs.messages,
                      std::vector<std::string>{DisplayName(nowhere) +
                                               " holds no Tarvik.ini. Choose the simulator's "
                                               "Utility8 folder, the one that holds it."});
            // Remembered for the next run, in the settings file and nowhere else.
            EXPECT_EQ(RememberedStartFolder(settings), expected);
            EXPECT_EQ(FolderEntries(settings.parent_path()),
                      std::vector<std::string>{"settings.conf"});
        } else {
            EXPECT_EQ(dialogs.folderTitles, std::vector<std::string>());
            EXPECT_EQ(dialogs.messages, std::vector<std::string>());
        }
        // Everything after is as for a start in Utility8: the dialogs start there.
        const fs::path file = install.WriteCampaign(TwoFlightCampaign());
        dialogs.openAnswers.push_back(file);
        window.OpenB_Click();
        EXPECT_EQ(dialogs.openStartDirs, std::vector<fs::path>{expected});
        EXPECT_EQ(view.Shown(), OpenedShown(file));
    }
}

// The installation folder chosen for its Utility8: the message names the Utility8 folder to
// choose, and the dialog opens there.
TEST(MainWindowTest, AnInstallationFolderChosenLeadsToItsUtility8) {
    const SampleInstall install;
    const fs::path simulator = install.StartDir().parent_path();
    const TemporaryFolder home;
    RecordingView view;
    ScriptedDialogs dialogs;
    dialogs.folderAnswers = {simulator, install.StartDir()};
    MainWindow window(view, dialogs,
                      {.currentFolder = home.Path(), .programFolder = home.Path() / "bin"});

    ASSERT_TRUE(window.Form_Load());
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{DisplayName(simulator) +
                                       " holds no Tarvik.ini, but its Utility8 folder does: "
                                       "choose " +
                                       DisplayName(install.StartDir()) + "."});
    EXPECT_EQ(dialogs.folderStartDirs, (std::vector<fs::path>{home.Path(), install.StartDir()}));
    EXPECT_EQ(window.StartDirectory(), install.StartDir());
}

TEST(MainWindowTest, NoStartFolderChosenEndsWithTheRemedy) {
    const TemporaryFolder home;
    const fs::path settings = home.Path() / "config" / "tarvik" / "settings.conf";
    RecordingView view;
    ScriptedDialogs dialogs;
    dialogs.folderAnswers = {fs::path()};
    MainWindow window(view, dialogs,
                      {.currentFolder = home.Path(),
                       .programFolder = home.Path() / "bin",
                       .settingsFile = settings});

    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(dialogs.folderTitles, std::vector<std::string>{kChooseStartFolder});
    // Said in words that fit a start from the menu, where no folder of the player's is at fault.
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{
                  "Tarvik needs the simulator's Utility8 folder, the one that holds Tarvik.ini, "
                  "and none was chosen. Start Tarvik again and choose that folder when it asks "
                  "for it."});
    EXPECT_EQ(view.hint, "");
    EXPECT_FALSE(fs::exists(settings.parent_path()));
    EXPECT_EQ(dialogs.unexpected, 0);
}

// The window started with these places, on no sample installation of its own.
struct StartedElsewhere {
    explicit StartedElsewhere(StartPlaces places) : window(view, dialogs, std::move(places)) {}

    RecordingView view;
    ScriptedDialogs dialogs;
    MainWindow window;
};

const std::string kStartFolderExplained =
    "Choose the Utility8 folder that holds Tarvik.ini, inside the simulator's installation "
    "folder, with the data folder beside it.";
const std::string kNoStartFolderChosen =
    "Tarvik needs the simulator's Utility8 folder, the one that holds Tarvik.ini, and none was "
    "chosen. Start Tarvik again and choose that folder when it asks for it.";

// Said when a campaign that lies in no installation is opened from a window started in
// startDir.
std::string InNoInstallation(const fs::path& file, const fs::path& startDir) {
    return DisplayName(file) +
           " lies in no simulator's installation folder: no folder above it holds Utility8 with "
           "Tarvik.ini, and the data folder beside it. Tarvik massages it with the Tarvik.ini, "
           "Brenlow.txt and squadron.dat of the folder it started from, " +
           DisplayName(startDir) + ".";
}

// The mission file as tarvik-cli massages it in place with an installation's tables, as if
// started from its Utility8 folder.
std::vector<std::uint8_t> MassagedWith(const SampleInstall& install,
                                       const std::vector<std::uint8_t>& missionFile) {
    const TemporaryFolder folder;
    MassageJob job;
    job.missionFile = WriteSampleCampaign(folder.Path(), missionFile);
    job.target = job.missionFile;
    job.keepBackup = false;
    const Install tables = LocateInstall(install.StartDir());
    DiscardingSink messages;
    RunMassageJob(job, tables, LoadReferenceData(tables), messages);
    return ReadBytes(job.missionFile);
}

// Another installation, whose tables give every flight a new altitude.
InstallSettings OtherTables() {
    InstallSettings settings;
    settings.minAlt = 100;
    settings.maxAlt = 200;
    return settings;
}

// A campaign of one installation opened in a window started from another is massaged with its
// own installation's tables: the window writes what the command line writes from there.
TEST(MainWindowTest, OpensACampaignWithItsOwnInstallationsTables) {
    Session session;
    const SampleInstall other(OtherTables());
    const auto original = TwoFlightCampaign();
    const fs::path file = other.WriteCampaign(original);
    ASSERT_NE(MassagedWith(other, original), MassagedWith(session.install, original));
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    // The target names the installation, whose folder a shortened path keeps.
    EXPECT_EQ(session.view.targetInstallation, DisplayName(other.StartDir().parent_path()));
    EXPECT_EQ(session.window.GameDataDirectory(), other.DataDir());
    session.window.MassageB_Click();
    session.window.WriteB_Click();

    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
    EXPECT_EQ(ReadBytes(file), MassagedWith(other, original));
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
}

// The tables of the campaign's installation cannot be read: the campaign is not opened, and the
// window keeps the tables it holds.
TEST(MainWindowTest, ACampaignWhoseInstallationCannotBeReadIsNotOpened) {
    Session session;
    const SampleInstall other(OtherTables());
    const fs::path file = other.WriteCampaign(TwoFlightCampaign());
    fs::remove(other.DataDir() / "squadron.dat");
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);

    ASSERT_EQ(session.dialogs.messages.size(), 1u);
    const std::string& message = session.dialogs.messages[0];
    EXPECT_TRUE(message.starts_with("Error # 1 " + DisplayName(other.DataDir() / "squadron.dat") +
                                    ": cannot be opened"))
        << message;
    EXPECT_TRUE(message.ends_with(DisplayName(file) + " is massaged with the files of " +
                                  DisplayName(other.Root() / "Sim") + ", so it was not opened."))
        << message;
    EXPECT_EQ(session.view.Shown(), StartShown());
    EXPECT_EQ(session.view.ended, std::nullopt);
    EXPECT_EQ(session.window.GameDataDirectory(), session.install.DataDir());

    session.dialogs.messages.clear();
    const fs::path own = session.install.WriteCampaign(TwoFlightCampaign());
    session.Open(own);
    EXPECT_EQ(session.view.Shown(), OpenedShown(own));
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
}

// Only a campaign that lies in no installation is massaged with the start folder's tables, and
// the window says so once.
TEST(MainWindowTest, ACampaignInNoInstallationIsSaidToTakeTheStartFoldersTables) {
    Session session;
    const TemporaryFolder nowhere;
    const auto original = TwoFlightCampaign();
    const fs::path file = WriteSampleCampaign(nowhere.Path() / "saved", original);
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    EXPECT_EQ(session.view.targetInstallation, "");
    session.window.MassageB_Click();
    session.window.WriteB_Click();

    EXPECT_EQ(session.dialogs.messages,
              std::vector<std::string>{InNoInstallation(file, session.install.StartDir())});
    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
    EXPECT_EQ(ReadBytes(file), MassagedWith(session.install, original));
}

// After a Write refused because the simulator wrote the campaign, Open starts in its folder; a
// campaign then opened that lies in no installation takes the start folder's tables again.
TEST(MainWindowTest, AfterARefusedWriteOpenStartsInTheLastCampaignsFolder) {
    Session session;
    const SampleInstall other(OtherTables());
    const fs::path file = other.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    session.window.MassageB_Click();
    auto next = TwoFlightCampaign();
    next.back() ^= 1;
    other.WriteCampaign(next);
    session.window.WriteB_Click();
    ASSERT_EQ(session.view.Shown(), StartShown());

    const TemporaryFolder nowhere;
    const auto original = TwoFlightCampaign();
    const fs::path loose = WriteSampleCampaign(nowhere.Path(), original);
    session.dialogs.messages.clear();
    session.Open(loose);
    EXPECT_EQ(session.dialogs.openStartDirs,
              (std::vector<fs::path>{session.install.StartDir(), file.parent_path()}));
    EXPECT_EQ(session.window.GameDataDirectory(), session.install.DataDir());
    EXPECT_EQ(session.dialogs.messages,
              std::vector<std::string>{InNoInstallation(loose, session.install.StartDir())});
}

// A folder is remembered only once its reference data is read; a remembered one that no longer
// reads is shown, forgotten and asked for again.
TEST(MainWindowTest, AFolderIsRememberedOnlyOnceItsDataIsRead) {
    const SampleInstall good;
    const SampleInstall broken;
    fs::remove_all(broken.DataDir());
    const TemporaryFolder home;
    const fs::path settings = home.Path() / "config" / "tarvik" / "settings.conf";
    const StartPlaces places{.currentFolder = home.Path(), .settingsFile = settings};
    const std::string brokenMessage = "Error # 1 " + DisplayName(broken.DataDir() / "Brenlow.txt") +
                                      ": cannot be opened: the file does not exist";

    // Chosen, the broken folder is shown and not kept; the player is asked again there.
    StartedElsewhere first(places);
    first.dialogs.folderAnswers = {broken.StartDir(), fs::path()};
    EXPECT_FALSE(first.window.Form_Load());
    EXPECT_EQ(first.dialogs.folderStartDirs,
              (std::vector<fs::path>{home.Path(), broken.StartDir()}));
    EXPECT_EQ(first.dialogs.messages,
              (std::vector<std::string>{brokenMessage, kNoStartFolderChosen}));
    EXPECT_EQ(RememberedStartFolder(settings), std::nullopt);

    // Remembered, as an earlier Tarvik kept it, it is shown, forgotten and asked for again.
    RememberStartFolder(settings, broken.StartDir());
    for (const bool chooses : {false, true}) {
        SCOPED_TRACE(chooses ? "a folder chosen" : "cancelled");
        StartedElsewhere next(places);
        next.dialogs.folderAnswers = {chooses ? good.StartDir() : fs::path()};
        EXPECT_EQ(next.window.Form_Load(), chooses);
        EXPECT_EQ(next.dialogs.messages.front(), brokenMessage);
        EXPECT_EQ(next.dialogs.folderStartDirs, std::vector<fs::path>{home.Path()});
        EXPECT_EQ(RememberedStartFolder(settings),
                  chooses ? std::optional(good.StartDir()) : std::nullopt);
        RememberStartFolder(settings, broken.StartDir());
    }
}

// The remembered folder follows the player: it becomes the installation of the last campaign
// opened, and the next start takes it.
TEST(MainWindowTest, TheRememberedFolderFollowsTheLastCampaign) {
    const SampleInstall first;
    const SampleInstall other(OtherTables());
    const TemporaryFolder home;
    const fs::path settings = home.Path() / "config" / "tarvik" / "settings.conf";
    RememberStartFolder(settings, first.StartDir());
    const StartPlaces places{.currentFolder = home.Path(), .settingsFile = settings};

    StartedElsewhere started(places);
    ASSERT_TRUE(started.window.Form_Load());
    EXPECT_EQ(started.window.StartDirectory(), first.StartDir());
    started.dialogs.openAnswers = {other.WriteCampaign(TwoFlightCampaign())};
    started.window.OpenB_Click();
    EXPECT_EQ(started.window.State(), WorkflowState::Opened);
    EXPECT_EQ(RememberedStartFolder(settings), other.StartDir());

    // A campaign in no installation leaves it as it is.
    StartedElsewhere next(places);
    ASSERT_TRUE(next.window.Form_Load());
    EXPECT_EQ(next.window.StartDirectory(), other.StartDir());
    next.dialogs.openAnswers = {WriteSampleCampaign(home.Path() / "saved", TwoFlightCampaign())};
    next.window.OpenB_Click();
    EXPECT_EQ(next.window.State(), WorkflowState::Opened);
    EXPECT_EQ(RememberedStartFolder(settings), other.StartDir());
    EXPECT_EQ(next.dialogs.folderTitles.size() + started.dialogs.folderTitles.size(), 0u);
}

// A start in the Utility8 folder remembered already, which the settings file need not be read
// for: opening its campaign leaves the file as it is, never written anew.
TEST(MainWindowTest, TheFolderRememberedAlreadyIsNotWrittenAgain) {
    const SampleInstall install;
    const TemporaryFolder home;
    const fs::path settings = home.Path() / "config" / "tarvik" / "settings.conf";
    RememberStartFolder(settings, install.StartDir());
    const fs::path asItWas = home.Path() / "settings as it was";
    fs::create_hard_link(settings, asItWas);
    RecordingView view;
    ScriptedDialogs dialogs;
    MainWindow window(view, dialogs,
                      {.currentFolder = install.StartDir(), .settingsFile = settings});
    ASSERT_TRUE(window.Form_Load());
    dialogs.openAnswers.push_back(install.WriteCampaign(TwoFlightCampaign()));
    window.OpenB_Click();
    EXPECT_EQ(window.State(), WorkflowState::Opened);
    EXPECT_TRUE(fs::equivalent(settings, asItWas));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>());
}

// With a file given at start and nothing remembered, its installation is taken; when it lies in
// none, the folder dialog starts at the Utility8 folder beside the file's campaign folder.
TEST(MainWindowTest, AGivenFileLeadsToItsInstallationOrTheFolderBesideIt) {
    const SampleInstall install;
    const TemporaryFolder home;
    const fs::path given = install.WriteCampaign(TwoFlightCampaign());
    StartedElsewhere inItsInstallation({.currentFolder = home.Path(), .givenFile = given});
    ASSERT_TRUE(inItsInstallation.window.Form_Load());
    EXPECT_EQ(inItsInstallation.window.StartDirectory(), install.StartDir());
    EXPECT_EQ(inItsInstallation.dialogs.folderTitles, std::vector<std::string>());

    // The simulator's Utility8 folder without Tarvik.ini yet, named as a shell names the file.
    const TemporaryFolder bare;
    const fs::path utility8 = bare.Path() / "Sim" / "Utility8";
    fs::create_directories(utility8);
    WriteSampleCampaign(bare.Path() / "Sim" / "campaign", TwoFlightCampaign());
    StartedElsewhere beside(
        {.currentFolder = bare.Path() / "Sim", .givenFile = fs::path("campaign") / "campgn01.mis"});
    beside.dialogs.folderAnswers = {install.StartDir()};
    ASSERT_TRUE(beside.window.Form_Load());
    EXPECT_EQ(beside.dialogs.folderStartDirs, std::vector<fs::path>{utility8});
    EXPECT_EQ(beside.dialogs.folderTitles, std::vector<std::string>{kChooseStartFolder});
    EXPECT_EQ(beside.dialogs.folderExplanations, std::vector<std::string>{kStartFolderExplained});
}

TEST(MainWindowTest, ExitEndsTheProgramAtOnceInEveryState) {
    Session session;
    const auto original = TwoFlightCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.window.Form_Load());
    session.window.ExitB_Click();
    EXPECT_EQ(session.view.ended, 0);

    session.view.ended.reset();
    session.Open(file);
    session.window.MassageB_Click();
    session.window.ExitB_Click();
    EXPECT_EQ(session.view.ended, 0);
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
}

TEST(MainWindowTest, CampaignInANonAsciiFolderOpensAndIsWrittenInPlace) {
    Session session;
    const fs::path file =
        WriteSampleCampaign(CampaignFolderOf(session.install.Root()) /
                                fs::path(u8"Kampagne \u0141\u00f3d\u017a \u98db\u884c"),
                            TwoFlightCampaign());
    ASSERT_TRUE(session.window.Form_Load());
    session.Open(file);
    EXPECT_EQ(session.view.Shown(), OpenedShown(file));
    EXPECT_EQ(session.window.MissionFile(), file);
    session.window.MassageB_Click();
    session.window.WriteB_Click();
    EXPECT_EQ(session.view.Shown(), WrittenShown(file));
    EXPECT_TRUE(fs::exists(BackupPathFor(file)));
}

}  // namespace
}  // namespace tarvik::test
