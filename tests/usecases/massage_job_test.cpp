// Tests of the massage job: the order of its writes, its refusals, a dry run, a dropped flight.
#include "usecases/massage_job.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "campaign/mission_file.h"
#include "files/error.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "support/campaign_bytes.h"
#include "support/case_name.h"
#include "support/discarding_sink.h"
#include "support/faulty_file_system.h"
#include "support/setup_texts.h"
#include "support/squadron_bytes.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

constexpr std::int32_t kPlayerSquadron = 10;
constexpr std::int32_t kOtherSquadron = 20;
// Aircraft 0 is of class 0, which the flight size check may drop; aircraft 3 of class 3, which
// it never drops (Brenlow.txt of setup_texts.h).
constexpr std::int32_t kScout = 0;
constexpr std::int32_t kTwoSeater = 3;
constexpr std::int32_t kCap = 4;
constexpr std::int32_t kEscort = 7;
constexpr std::uint8_t kTakeOff = 11;
constexpr std::uint8_t kNavigate = 14;
constexpr std::uint8_t kLanding = 12;
constexpr std::uint8_t kEscortAction = 2;
constexpr std::uint8_t kRendevous = 10;

StoredMission FlightOf(std::int32_t flightId, std::int32_t squadronId, std::int32_t missionType,
                       std::int32_t aircraft, std::initializer_list<std::uint8_t> actions) {
    StoredMission flight;
    flight.flightId = flightId;
    flight.squadronId = squadronId;
    flight.missionType = missionType;
    flight.numAircraft = 2;
    flight.planeTypes[0] = flight.planeTypes[1] = aircraft;
    flight.filler = static_cast<std::uint8_t>(40 + flightId);
    std::int32_t step = 0;
    for (const std::uint8_t action : actions) {
        ++step;
        flight.waypoints.push_back(StoredWaypoint{.longitude = 1000000 + 20000 * step,
                                                  .latitude = 2000000 + 10000 * step,
                                                  .altitudeLow = 100,
                                                  .formation = 1,
                                                  .action = action,
                                                  .filler = static_cast<std::uint8_t>(step)});
    }
    return flight;
}

// The player's CAP and one of another squadron, neither of which the massage drops.
const std::vector<std::uint8_t> kCampaign = MissionFileBytes(
    0, {FlightOf(0, kPlayerSquadron, kCap, kScout, {kTakeOff, kNavigate, kNavigate, kLanding}),
        FlightOf(1, kOtherSquadron, kCap, kTwoSeater, {kTakeOff, kNavigate, kLanding})});

// The size of the other squadron's flight in a written mission file: 2 as read, and the
// massage of kCampaign with the fixed seed makes it 3.
std::int32_t OtherFlightSize(const fs::path& missionFile) {
    return ParseMissionFile(ReadBytes(missionFile), "written", CampaignValues{})
        .Missions[1]
        .NumAircraft();
}

// Every file under a folder with its bytes: what a run changed, added or left behind.
std::map<std::string, std::vector<std::uint8_t>> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// A simulator install written byte by byte in a temporary folder: Tarvik.ini in Utility8,
// Brenlow.txt and squadron.dat in data/simpatch, campgn01.mis and its companion in campaign.
// The job writes the mission file in place, through a file system that fails as a test asks.
class MassageJobTest : public ::testing::Test {
  protected:
    explicit MassageJobTest(const std::vector<std::uint8_t>& campaign = kCampaign,
                            const std::string& setupText = SetupText()) {
        folder_.WriteText("Utility8/Tarvik.ini", setupText);
        folder_.WriteText("data/simpatch/Brenlow.txt", MissionParameterText());
        folder_.Write("data/simpatch/squadron.dat",
                      SquadronBytes({{"Jasta 11", kPlayerSquadron, 0, 1},
                                     {"No. 56 Squadron", kOtherSquadron, 0, 2}}));
        // Period 0, no Offensive Patrols, a front direction that moves nothing.
        folder_.Write("campaign/campgn01.dat", CompanionFileBytes(0, 1, 5));
        folder_.Write("campaign/campgn01.mis", campaign);
        job_.missionFile = job_.target = mission_;
    }

    fs::path Path(const std::string& name) const { return folder_.Path() / name; }
    TextDestination FileNamed(const std::string& name) const {
        return TextDestination{.file = Path(name)};
    }

    MassageJobResult Run() {
        const Install install = LocateInstall(folder_.Path() / "Utility8");
        DiscardingSink messages;
        return RunMassageJob(job_, install, LoadReferenceData(install), messages, files_);
    }

    const TemporaryFolder folder_;
    const fs::path mission_ = Path("campaign/campgn01.mis");
    const fs::path backup_ = BackupPathFor(mission_);
    MassageJob job_;
    FaultyFileSystem files_;
};

TEST_F(MassageJobTest, WritesInPlaceKeepingThePreviousFile) {
    const MassageJobResult result = Run();
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.target, DisplayName(mission_));
    EXPECT_EQ(result.backup, DisplayName(backup_));
    EXPECT_EQ(ReadBytes(backup_), kCampaign);
    EXPECT_NE(ReadBytes(mission_), kCampaign);
    EXPECT_EQ(OtherFlightSize(mission_), 3);
}

TEST_F(MassageJobTest, WritesElsewhereLeavingTheMissionFile) {
    job_.target = Path("massaged.mis");
    const auto before = FilesUnder(folder_.Path());
    const MassageJobResult result = Run();
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.target, DisplayName(job_.target));
    EXPECT_EQ(result.backup, "");  // a backup of nothing
    auto expected = before;
    expected["massaged.mis"] = ReadBytes(job_.target);
    EXPECT_EQ(FilesUnder(folder_.Path()), expected);
    EXPECT_EQ(OtherFlightSize(job_.target), 3);
}

// A report is replaced only by a run that succeeds: a failing write leaves no text, and the
// old ones as they were, the report of the campaign as read among them.
TEST_F(MassageJobTest, AFailingCampaignWriteReplacesNoText) {
    for (const bool oldTexts : {false, true}) {
        SCOPED_TRACE(oldTexts ? "texts there already" : "no texts yet");
        if (oldTexts) {
            folder_.WriteText("report-before.txt", "an older report before");
            folder_.WriteText("report-after.txt", "an older report");
            folder_.WriteText("changes.txt", "an older change list");
        }
        job_.reportBefore = FileNamed("report-before.txt");
        job_.reportAfter = FileNamed("report-after.txt");
        job_.changes = FileNamed("changes.txt");
        files_.failReplaceOf = DisplayName(mission_);
        const auto before = FilesUnder(folder_.Path());
        EXPECT_THAT([&] { Run(); }, ThrowsMessage<FileError>(DisplayName(mission_) +
                                                             ": cannot be written: the replace "
                                                             "failed"));
        EXPECT_EQ(FilesUnder(folder_.Path()), before);
    }
}

enum class Text { ReportBefore, ReportAfter, Changes };

std::optional<TextDestination>& DestinationOf(MassageJob& job, Text text) {
    if (text == Text::ReportBefore) {
        return job.reportBefore;
    }
    return text == Text::ReportAfter ? job.reportAfter : job.changes;
}

struct FailingTextCase {
    const char* name;
    Text text;
};

void PrintTo(const FailingTextCase& failing, std::ostream* out) {
    *out << failing.name;
}

class FailingTextTest : public MassageJobTest,
                        public ::testing::WithParamInterface<FailingTextCase> {};

// Each text is written before the mission file, so one that cannot be written leaves the
// mission file untouched.
TEST_P(FailingTextTest, LeavesTheMissionFileUntouched) {
    DestinationOf(job_, GetParam().text) = FileNamed("text.txt");
    files_.failWritesOf = DisplayName(Path("text.txt"));
    const auto before = FilesUnder(folder_.Path());
    EXPECT_THAT([&] { Run(); }, ThrowsMessage<FileError>(DisplayName(Path("text.txt")) +
                                                         ": cannot be written: the device failed"));
    EXPECT_EQ(FilesUnder(folder_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, FailingTextTest,
                         ::testing::Values(FailingTextCase{"ReportBefore", Text::ReportBefore},
                                           FailingTextCase{"ReportAfter", Text::ReportAfter},
                                           FailingTextCase{"Changes", Text::Changes}),
                         CaseName());

struct WrittenAllTheSameCase {
    const char* name;
    Text text;
    const char* output;  // where the campaign goes; none for the mission file itself
};

void PrintTo(const WrittenAllTheSameCase& written, std::ostream* out) {
    *out << written.name;
}

class WrittenAllTheSameTest : public MassageJobTest,
                              public ::testing::WithParamInterface<WrittenAllTheSameCase> {};

// A text that cannot take its place once the campaign is written says so: the player must not
// think the campaign unsaved.
TEST_P(WrittenAllTheSameTest, IsSaidOfATextThatFailsAfterTheCampaign) {
    const WrittenAllTheSameCase& c = GetParam();
    if (c.output != nullptr) {
        job_.target = Path(c.output);
    }
    job_.reportBefore = FileNamed("report-before.txt");
    job_.reportAfter = FileNamed("report-after.txt");
    job_.changes = FileNamed("changes.txt");
    const fs::path failing = DestinationOf(job_, c.text)->file;
    files_.failReplaceOf = DisplayName(failing);
    EXPECT_THAT([&] { Run(); }, ThrowsMessage<FailedAfterChange>(
                                    DisplayName(failing) +
                                    ": cannot be written: the replace failed; the campaign "
                                    "was written all the same (" +
                                    DisplayName(job_.target) + ")"));
    EXPECT_EQ(OtherFlightSize(job_.target), 3);
    EXPECT_FALSE(fs::exists(failing));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenAllTheSameTest,
    ::testing::Values(WrittenAllTheSameCase{"ReportBefore", Text::ReportBefore, nullptr},
                      WrittenAllTheSameCase{"ReportAfter", Text::ReportAfter, nullptr},
                      WrittenAllTheSameCase{"Changes", Text::Changes, nullptr},
                      WrittenAllTheSameCase{"ChangesOfACampaignElsewhere", Text::Changes,
                                            "massaged.mis"}),
    CaseName());

// The folder as a snapshot had it, every other file removed.
void PutBack(const fs::path& folder,
             const std::map<std::string, std::vector<std::uint8_t>>& files) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
}

// The file a message names as Tarvik's own, kept or left beside the mission file: "...kept as
// <name>: rename..." or "...but <path>, which Tarvik made beside it...".
std::optional<std::string> NamedInMessage(const std::string& message, const std::regex& pattern) {
    std::smatch match;
    if (!std::regex_search(message, match, pattern)) {
        return std::nullopt;
    }
    return match[1].str();
}

// Every call the job makes to the file system fails in turn, with the older texts and .bak in
// place, on every way a file system lets a file be replaced, with a .bak and without; without
// one on a disk that keeps neither links nor such renames, also together with any of the next
// few calls, as where the undo of the first failure fails too. The failure tells what it left. One
// that is no FailedAfterChange left every file as it was, the older texts too; a FailedAfterChange
// says that the campaign was written all the same, or where the previous mission file is kept; a
// job that succeeds wrote the campaign and every text, and names any file of its own that it left.
TEST_F(MassageJobTest, AFailureAtAnyCallSaysWhatItLeft) {
    const std::regex keptAs(" its previous file is kept as ([^:]+): rename it to");
    const std::regex leftOver(" was written, but (.+), which Tarvik made beside it, cannot be");
    folder_.Write("campaign/campgn01.mis.bak", {7, 7, 7});
    folder_.WriteText("report-before.txt", "an older report before");
    folder_.WriteText("report-after.txt", "an older report");
    folder_.WriteText("changes.txt", "an older change list");
    job_.reportBefore = FileNamed("report-before.txt");
    job_.reportAfter = FileNamed("report-after.txt");
    job_.changes = FileNamed("changes.txt");
    const auto before = FilesUnder(folder_.Path());
    std::map<std::string, int> endings;
    for (const ReplaceWay& way : kWays) {
        for (const bool keepBackup : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (keepBackup ? ", backup" : ", no backup"));
            job_.keepBackup = keepBackup;
            PutBack(folder_.Path(), before);
            files_ = FilesThat(way);
            Run();
            const int calls = files_.Calls();
            const auto written = FilesUnder(folder_.Path());
            const bool undoFailsToo = way.refuseLinks && !keepBackup;
            std::vector<std::set<int>> faults;
            for (int first = 0; first < calls; ++first) {
                faults.push_back({first});
                for (int second = first + 1; undoFailsToo && second <= first + 3; ++second) {
                    faults.push_back({first, second});
                }
            }
            for (const std::set<int>& failing : faults) {
                SCOPED_TRACE("calls " + std::to_string(*failing.begin()) + ", " +
                             std::to_string(*failing.rbegin()));
                PutBack(folder_.Path(), before);
                files_ = FilesThat(way);
                files_.failCalls = failing;
                try {
                    const MassageJobResult result = Run();
                    ++endings["written"];
                    auto after = FilesUnder(folder_.Path());
                    for (const std::string& warning : result.warnings) {
                        const auto left = NamedInMessage(warning, leftOver);
                        ASSERT_TRUE(left) << warning;
                        EXPECT_EQ(after.erase(fs::relative(*left, folder_.Path()).generic_string()),
                                  1U)
                            << warning;
                        ++endings["written, a file left named"];
                    }
                    EXPECT_EQ(after, written);
                } catch (const FailedAfterChange& failure) {
                    const std::string message = failure.what();
                    const auto after = FilesUnder(folder_.Path());
                    // A previous file kept as "<its name>.tarvik-<8 digits>", beside it.
                    if (const auto kept = NamedInMessage(message, keptAs)) {
                        ++endings["changed, the previous file named"];
                        const auto keptFile = std::ranges::find_if(after, [&](const auto& file) {
                            return fs::path(file.first).filename() == *kept;
                        });
                        ASSERT_NE(keptFile, after.end()) << message;
                        const fs::path named = fs::path(keptFile->first).parent_path() /
                                               kept->substr(0, kept->find(".tarvik-"));
                        EXPECT_EQ(keptFile->second, before.at(named.generic_string())) << message;
                    }
                    if (message.find("; the campaign was written all the same (" +
                                     DisplayName(mission_) + ")") != std::string::npos) {
                        ++endings["written, then failed"];
                        for (const char* file :
                             {"campaign/campgn01.mis", "campaign/campgn01.mis.bak"}) {
                            ASSERT_TRUE(after.contains(file)) << message;
                            EXPECT_EQ(after.at(file), written.at(file)) << message;
                        }
                    } else {
                        EXPECT_TRUE(NamedInMessage(message, keptAs)) << message;
                    }
                } catch (const FileError& failure) {
                    ++endings["refused"];
                    EXPECT_EQ(FilesUnder(folder_.Path()), before) << failure.what();
                }
            }
        }
    }
    for (const char* ending :
         {"written", "refused", "written, then failed", "changed, the previous file named"}) {
        EXPECT_GT(endings[ending], 0) << ending;
    }
}

// A write that succeeded but could not remove a file of its own beside the campaign or a text
// names that file, for the player to delete: of each, the new file's temporary name (it took
// its place as a second name) and the previous file's (the campaign's became the .bak as a
// second name, the older text's is removed).
TEST_F(MassageJobTest, NamesEveryFileOfItsOwnThatItCouldNotRemove) {
    folder_.WriteText("report-after.txt", "an older report");
    job_.reportAfter = FileNamed("report-after.txt");
    files_.cannotExchange = files_.cannotRenameWithoutReplacing = true;
    files_.failRemovals = true;
    const MassageJobResult result = Run();
    EXPECT_TRUE(result.written);
    EXPECT_EQ(OtherFlightSize(mission_), 3);
    ASSERT_EQ(result.warnings.size(), 4U);
    const std::regex leftOver(
        "(.+) was written, but (.+), which Tarvik made beside it, cannot be "
        "removed \\(the device failed\\): delete it");
    std::vector<std::string> left;
    for (const std::string& warning : result.warnings) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(warning, match, leftOver)) << warning;
        const fs::path file = match[2].str();
        EXPECT_EQ(file.parent_path(), fs::path(match[1].str()).parent_path()) << warning;
        EXPECT_TRUE(fs::exists(file)) << warning;
        left.push_back(file.filename().string().substr(0, file.filename().string().find('.')));
    }
    EXPECT_EQ(left,
              (std::vector<std::string>{"campgn01", "campgn01", "report-after", "report-after"}));
}

TEST_F(MassageJobTest, DryRunWritesEverythingButTheMissionFile) {
    job_.dryRun = true;
    job_.reportBefore = FileNamed("report-before.txt");
    job_.reportAfter = FileNamed("report-after.txt");
    job_.changes = FileNamed("changes.txt");
    const auto before = FilesUnder(folder_.Path());
    const MassageJobResult result = Run();
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.outcome.mayWrite);
    EXPECT_EQ(result.backup, "");
    auto files = FilesUnder(folder_.Path());
    for (const char* text : {"report-before.txt", "report-after.txt", "changes.txt"}) {
        EXPECT_FALSE(files[text].empty()) << text;
        files.erase(text);
    }
    EXPECT_EQ(files, before);
    EXPECT_NE(ReadBytes(Path("report-before.txt")), ReadBytes(Path("report-after.txt")));
}

// Nothing was written, so a text that fails is no more than that.
TEST_F(MassageJobTest, DryRunSaysNothingOfACampaignWhenATextFails) {
    job_.dryRun = true;
    job_.reportAfter = FileNamed("report-after.txt");
    files_.failReplaceOf = DisplayName(Path("report-after.txt"));
    EXPECT_THAT([&] { Run(); }, ThrowsMessage<FileError>(DisplayName(Path("report-after.txt")) +
                                                         ": cannot be written: the replace "
                                                         "failed"));
    EXPECT_EQ(ReadBytes(mission_), kCampaign);
}

// A destination that would replace a file the run keeps, and how the refusal ends.
struct RefusalCase {
    const char* name;
    // The option that names the file: a text, or the campaign's target when none.
    std::optional<Text> text;
    const char* file;  // in the install's folder
    const char* replaces;
    bool dryRun = false;
    const char* output = nullptr;  // where the campaign goes, when not in place
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusalTest : public MassageJobTest, public ::testing::WithParamInterface<RefusalCase> {};

// Refused before anything is written: every text the job asks for as well stays unwritten.
TEST_P(RefusalTest, WritesNothing) {
    const RefusalCase& c = GetParam();
    folder_.Write("campaign/campgn01.mis.bak", kCampaign);
    job_.dryRun = c.dryRun;
    job_.reportBefore = FileNamed("report-before.txt");
    job_.reportAfter = FileNamed("report-after.txt");
    job_.changes = FileNamed("changes.txt");
    if (c.output != nullptr) {
        job_.target = Path(c.output);
    }
    if (c.text) {
        DestinationOf(job_, *c.text) = FileNamed(c.file);
    } else {
        job_.target = Path(c.file);
    }
    const auto before = FilesUnder(folder_.Path());
    EXPECT_THAT([&] { Run(); },
                ThrowsMessage<FileError>(DisplayName(Path(c.file)) +
                                         ": cannot be written: it would replace " + c.replaces));
    EXPECT_EQ(FilesUnder(folder_.Path()), before);
}

constexpr const char* kReadMission = "campgn01.mis, which Tarvik reads";
constexpr const char* kUndoCopy =
    "campgn01.mis.bak, the copy of campgn01.mis that undoes its last write";

INSTANTIATE_TEST_SUITE_P(
    Destinations, RefusalTest,
    ::testing::Values(
        RefusalCase{"ReportAfterOverTheMissionFile", Text::ReportAfter, "campaign/campgn01.mis",
                    kReadMission},
        RefusalCase{"ChangesOverAnotherSpellingOfIt", Text::Changes,
                    "campaign/../campaign/campgn01.mis", kReadMission, true},
        RefusalCase{"ReportAfterOverTheCompanion", Text::ReportAfter, "campaign/campgn01.dat",
                    "campgn01.dat, which Tarvik reads"},
        RefusalCase{"ReportBeforeOverTarvikIni", Text::ReportBefore, "Utility8/Tarvik.ini",
                    "Tarvik.ini, which Tarvik reads"},
        RefusalCase{"ChangesOverBrenlowTxt", Text::Changes, "data/simpatch/Brenlow.txt",
                    "Brenlow.txt, which Tarvik reads"},
        RefusalCase{"ReportAfterOverSquadronDat", Text::ReportAfter, "data/simpatch/squadron.dat",
                    "squadron.dat, which Tarvik reads"},
        RefusalCase{"ReportBeforeOverTheBak", Text::ReportBefore, "campaign/campgn01.mis.bak",
                    kUndoCopy},
        RefusalCase{"ReportAfterOverTheBak", Text::ReportAfter, "campaign/campgn01.mis.bak",
                    kUndoCopy},
        RefusalCase{"ChangesOverTheBakInADryRun", Text::Changes, "campaign/campgn01.mis.bak",
                    kUndoCopy, true},
        RefusalCase{"ReportAfterOverTheOutput", Text::ReportAfter, "new.mis",
                    "new.mis, where the massaged campaign goes", false, "new.mis"},
        RefusalCase{"OutputOverTheCompanion", std::nullopt, "campaign/campgn01.dat",
                    "campgn01.dat, which Tarvik reads"},
        RefusalCase{"OutputOverTheBak", std::nullopt, "campaign/campgn01.mis.bak", kUndoCopy},
        RefusalCase{"OutputOverAnotherSpellingOfTheBak", std::nullopt,
                    "campaign/../campaign/campgn01.mis.bak", kUndoCopy},
        RefusalCase{"OutputOverTarvikIni", std::nullopt, "Utility8/Tarvik.ini",
                    "Tarvik.ini, which Tarvik reads"},
        RefusalCase{"OutputOverBrenlowTxt", std::nullopt, "data/simpatch/Brenlow.txt",
                    "Brenlow.txt, which Tarvik reads"},
        RefusalCase{"OutputOverSquadronDat", std::nullopt, "data/simpatch/squadron.dat",
                    "squadron.dat, which Tarvik reads"}),
    CaseName());

// The player escorts a flight of scouts, which the flight size check drops in this period: the
// player's flight goes with it, and such a campaign must not be written.
const std::vector<std::uint8_t> kPlayerEscortCampaign = [] {
    StoredMission player =
        FlightOf(0, kPlayerSquadron, kEscort, kScout, {kTakeOff, kEscortAction, kLanding});
    player.escortFlag = 1;
    player.escortedFlightId = 1;
    return MissionFileBytes(
        0, {player, FlightOf(1, kOtherSquadron, kCap, kScout, {kTakeOff, kRendevous, kLanding})});
}();

class DroppedPlayerFlightTest : public MassageJobTest {
  protected:
    DroppedPlayerFlightTest()
        : MassageJobTest(kPlayerEscortCampaign, Edited(SetupText(), "P0,0.1,0.2,0.3,0.4,0.05,",
                                                       "P0,0.1,0.2,0.3,0.4,1.0,")) {}
};

TEST_F(DroppedPlayerFlightTest, LeavesTheMissionFileUnwritten) {
    job_.reportAfter = FileNamed("report-after.txt");
    const auto before = FilesUnder(folder_.Path());
    const MassageJobResult result = Run();
    EXPECT_FALSE(result.outcome.mayWrite);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.backup, "");
    // The report after says what the massage did, as in a dry run.
    auto files = FilesUnder(folder_.Path());
    EXPECT_EQ(files.erase("report-after.txt"), 1U);
    EXPECT_EQ(files, before);
}

}  // namespace
}  // namespace tarvik::test
