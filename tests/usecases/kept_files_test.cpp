// Tests of what a run never writes over: the undo copy, through a link.
#include "usecases/kept_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "files/error.h"
#include "files/file_access.h"
#include "support/case_name.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

#ifndef _WIN32  // wine shows symbolic links as plain files
// The player's campaign folder holds a link to a mission file kept elsewhere; the copy that
// undoes its last write lies, or would lie, beside the file the link leads to.
struct UndoCopyCase {
    const char* name;
    bool backupMade;
    // Where the report would go, made in the folder as the case needs.
    std::function<fs::path(const TemporaryFolder&)> destination;
    bool refused;
};

void PrintTo(const UndoCopyCase& undoCase, std::ostream* out) {
    *out << undoCase.name;
}

class UndoCopyThroughALinkTest : public ::testing::TestWithParam<UndoCopyCase> {};

TEST_P(UndoCopyThroughALinkTest, IsNotWrittenOverByAReport) {
    const UndoCopyCase& c = GetParam();
    const TemporaryFolder folder;
    folder.WriteText("kept/campgn01.mis", "the mission file");
    if (c.backupMade) {
        folder.WriteText("kept/campgn01.mis.bak", "the undo copy");
    }
    fs::create_directory(folder.Path() / "campaign");
    const fs::path link = folder.Path() / "campaign" / "campgn01.mis";
    fs::create_symlink("../kept/campgn01.mis", link);
    const fs::path destination = c.destination(folder);

    OpenedCampaign opened;
    opened.source.path = link;
    opened.companionFile = folder.Path() / "kept" / "campgn01.dat";
    const KeptFiles kept(opened, LocateInstall(folder.Path() / "Utility8"));
    const auto refuse = [&] { kept.RefuseText(TextDestination{.file = destination}); };
    if (c.refused) {
        EXPECT_THAT(refuse, ThrowsMessage<FileError>(
                                DisplayName(destination) +
                                ": cannot be written: it would replace campgn01.mis.bak, the copy "
                                "of campgn01.mis that undoes its last write"));
    } else {
        EXPECT_NO_THROW(refuse());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, UndoCopyThroughALinkTest,
    ::testing::Values(
        UndoCopyCase{"TheUndoCopy", true,
                     [](const auto& folder) { return folder.Path() / "kept/campgn01.mis.bak"; },
                     true},
        UndoCopyCase{"TheUndoCopyToBe", false,
                     [](const auto& folder) { return folder.Path() / "kept/campgn01.mis.bak"; },
                     true},
        UndoCopyCase{"ALinkToTheUndoCopy", true,
                     [](const auto& folder) {
                         const fs::path report = folder.Path() / "campaign" / "report.txt";
                         fs::create_symlink("../kept/campgn01.mis.bak", report);
                         return report;
                     },
                     true},
        UndoCopyCase{
            "ABakBesideTheLink", true,
            [](const auto& folder) { return folder.Path() / "campaign" / "campgn01.mis.bak"; },
            false}),
    CaseName());
#endif

}  // namespace
}  // namespace tarvik::test
