// Tests of where a text goes: to a stream, or to a file that a failure leaves as it was.
#include "usecases/text_destination.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "files/error.h"
#include "files/file_access.h"
#include "report/mission_report.h"
#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/full_reference.h"
#include "support/mission_fixtures.h"
#include "support/string_output.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

// Runs the mission report and the change list through the same destination tests, then tests the
// report asked for on its own. Each TextCase pairs a function that prepares a text for a
// destination with one that makes the text expected there, so the shared test bodies name neither
// text. The fixture gives them a temporary folder, a file path in it and a file system that can be
// set to fail. Both the prepared and the expected texts are made from the constants below.
const ReferenceData kReference = FullReference();
const Campaign kCampaign = CampaignOf({Flight(10, 4, 2), Flight(11, 7, 3)}, 0);
// One flight that the massage made larger.
const std::vector<FlightChange> kChanges = [] {
    FlightChange change;
    change.squadronName = "Squadron 11";
    change.before =
        FlightState{.flightId = 1, .missionName = "T7", .numAircraft = 3, .cruiseAltitude = 1200};
    // Starts as a copy, so that numAircraft, 3 before and 4 after, is the one difference between
    // the two states.
    change.after = change.before;
    change.after->numAircraft = 4;
    return std::vector{change};
}();

// One of the two texts: how it is prepared for a destination, and the text it is.
struct TextCase {
    const char* name;
    // The caller holds the PendingText: a text for a file takes its place only once Commit is
    // called on it.
    std::function<PendingText(const TextDestination&, FileSystem&)> prepare;
    std::function<std::string()> text;
};

// GoogleTest finds this overload by the argument's type and uses it to show a case in its
// messages.
void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << textCase.name;
}

std::string ReadText(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

class TextDestinationTest : public ::testing::TestWithParam<TextCase> {
  protected:
    PendingText Prepare(const TextDestination& destination) {
        return GetParam().prepare(destination, files_);
    }

    const TemporaryFolder folder_;
    // Must stay below folder_: members are initialised in the order of declaration, and this path
    // is built from the folder's.
    const fs::path file_ = folder_.Path() / "text.txt";
    // Not const, as a test sets the failure here before Prepare hands it on by reference.
    FaultyFileSystem files_;
};

TEST_P(TextDestinationTest, GoesWholeToAStreamAndIsDelivered) {
    std::ostringstream stream;
    int delivered = 0;
    // The text reaches the stream within Prepare: delivered counts 1 before Commit, and still 1
    // after it.
    PendingText pending = Prepare(
        TextDestination{.file = {}, .stream = &stream, .delivered = [&delivered] { ++delivered; }});
    EXPECT_EQ(stream.str(), GetParam().text());
    EXPECT_EQ(delivered, 1);
    pending.Commit();
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(FolderEntries(folder_.Path()).empty());
}

// The new text waits beside the old file until it is committed; one never committed, as of a
// campaign that was then not saved, leaves the old file and nothing else.
TEST_P(TextDestinationTest, TakesTheFilesPlaceOnlyWhenCommitted) {
    folder_.WriteText("text.txt", "an older text");
    int delivered = 0;
    {
        // The inner scope ends without a Commit, so it is the end of pending that must clear away
        // the waiting text: two entries in the folder inside the braces, one after them.
        PendingText pending =
            Prepare(TextDestination{.file = file_, .delivered = [&delivered] { ++delivered; }});
        EXPECT_EQ(ReadText(file_), "an older text");
        EXPECT_EQ(FolderEntries(folder_.Path()).size(), 2U);
    }
    EXPECT_EQ(ReadText(file_), "an older text");
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"text.txt"});

    // The temporary PendingText lives to the end of this statement, so it is committed before it
    // is destroyed.
    Prepare(TextDestination{.file = file_}).Commit();
    EXPECT_EQ(ReadText(file_), GetParam().text());
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"text.txt"});
    EXPECT_EQ(delivered, 0);  // delivered is a stream's
}

TEST_P(TextDestinationTest, ThatFailsToBeWrittenLeavesTheOldFile) {
    folder_.WriteText("text.txt", "an older text");
    // Set before Prepare, as the error is expected from Prepare itself, while the text is being
    // written and before any Commit.
    files_.failAfterBytes = 10;
    EXPECT_THAT(
        [&] { Prepare(TextDestination{.file = file_}); },
        ThrowsMessage<FileError>(DisplayName(file_) + ": cannot be written: the device failed"));
    EXPECT_EQ(ReadText(file_), "an older text");
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"text.txt"});
}

// Two cases through three test bodies make six tests. The lambdas need no captures, as the
// constants they use are at namespace scope.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextDestinationTest,
    ::testing::Values(TextCase{"Report",
                               [](const TextDestination& destination, FileSystem& files) {
                                   return PrepareReport(destination, kCampaign, kReference, files);
                               },
                               [] {
                                   StringOutput output;
                                   WriteMissionReport(output, kCampaign, kReference);
                                   return output.Text();
                               }},
                      TextCase{"ChangeList",
                               [](const TextDestination& destination, FileSystem& files) {
                                   return PrepareChangeList(destination, kChanges, files);
                               },
                               [] { return ChangeListText(kChanges); }}),
    CaseName());

// A report asked for on its own replaces none of the files the run keeps; a stream replaces
// nothing.
TEST(WriteReportToTest, RefusesAFileTheRunReads) {
    const TemporaryFolder folder;
    OpenedCampaign opened;
    opened.campaign = kCampaign;
    opened.source.path = folder.WriteText("campaign/campgn01.mis", "the mission file");
    // Only named, never created, which is why the folder is expected to list the mission file
    // alone.
    opened.companionFile = folder.Path() / "campaign" / "campgn01.dat";
    const Install install = LocateInstall(folder.Path() / "Utility8");

    EXPECT_THAT(
        [&] {
            WriteReportTo(TextDestination{.file = opened.source.path}, opened, kReference, install);
        },
        ThrowsMessage<FileError>(DisplayName(opened.source.path) +
                                 ": cannot be written: it would replace campgn01.mis, "
                                 "which Tarvik reads"));
    EXPECT_EQ(ReadText(opened.source.path), "the mission file");
    EXPECT_EQ(FolderEntries(folder.Path() / "campaign"), std::vector<std::string>{"campgn01.mis"});

    // The campaign and install are those just refused, so the destination alone makes the
    // difference.
    std::ostringstream stream;
    WriteReportTo(TextDestination{.file = {}, .stream = &stream}, opened, kReference, install);
    StringOutput expected;
    WriteMissionReport(expected, kCampaign, kReference);
    EXPECT_EQ(stream.str(), expected.Text());
}

}  // namespace
}  // namespace tarvik::test
