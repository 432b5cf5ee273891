// Tests of names found ignoring case: the exact name first, one match found, two an error.
#include "files/name_lookup.h"

#include <gtest/gtest.h>

#include "files/error.h"
#include "files/file_access.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

TEST(FindIgnoringCaseTest, KeepsANameThatNothingMatches) {
    const TemporaryFolder folder;
    // The entry begins with the whole name looked up, so a match on the start of a name alone
    // would show here.
    folder.WriteText("Brenlow.txt.old", "");
    // Three ways to find nothing: a folder without a match, a folder that does not exist, and a
    // bare name with no folder part. Each gives the name back unchanged and throws nothing.
    for (const fs::path& name : {folder.Path() / "Brenlow.txt", folder.Path() / "nowhere" / "x",
                                 fs::path("no-such-file-here.txt")}) {
        EXPECT_EQ(FindIgnoringCase(name), name);
    }
}

#ifndef _WIN32
// Windows finds these names itself; elsewhere the case of letters counts.
TEST(FindIgnoringCaseTest, FindsTheOneEntryThatDiffersOnlyInCase) {
    const TemporaryFolder folder;
    folder.WriteText("Data/SimPatch/BRENLOW.TXT", "");
    const fs::path data = FindIgnoringCase(folder.Path() / "data");
    EXPECT_EQ(data, folder.Path() / "Data");
    // Each look-up starts from the path the last one returned, so only the final part still
    // differs in case.
    const fs::path simpatch = FindIgnoringCase(data / "simpatch");
    EXPECT_EQ(simpatch, folder.Path() / "Data" / "SimPatch");
    EXPECT_EQ(FindIgnoringCase(simpatch / "Brenlow.txt"), simpatch / "BRENLOW.TXT");
}

TEST(FindIgnoringCaseTest, TakesTheExactNameBeforeAnyOther) {
    const TemporaryFolder folder;
    // In byte order one neighbour sorts before the exact name and the other after it, so taking
    // the first or last match would fail.
    folder.WriteText("BRENLOW.TXT", "");
    const fs::path exact = folder.WriteText("Brenlow.txt", "");
    folder.WriteText("brenlow.txt", "");
    EXPECT_EQ(FindIgnoringCase(exact), exact);
}

TEST(FindIgnoringCaseTest, TwoMatchesAndNoExactNameAreAnErrorNamingBoth) {
    const TemporaryFolder folder;
    // Made in the opposite order to the message, which puts "B" (0x42) before "b" (0x62).
    folder.WriteText("brenlow.TXT", "");
    folder.WriteText("BRENLOW.TXT", "");
    try {
        FindIgnoringCase(folder.Path() / "Brenlow.txt");
        // Without this, a call that returned normally would pass the test unnoticed.
        FAIL() << "expected a FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  DisplayName(folder.Path() / "Brenlow.txt") +
                      ": cannot be opened: more than one file has its name but for the case of "
                      "letters: BRENLOW.TXT and brenlow.TXT");
    }
}

TEST(FindIgnoringCaseTest, FoldsOnlyAsciiLetters) {
    const TemporaryFolder folder;
    folder.WriteText("KAMPAGNE\xC3\x89.DAT", "");  // an E with an acute accent, capital
    EXPECT_EQ(FindIgnoringCase(folder.Path() / "kampagne\xC3\x89.dat"),
              folder.Path() / "KAMPAGNE\xC3\x89.DAT");
    // Small é ends in 0xA9, capital É in 0x89: they differ by 0x20, as ASCII cases do, yet must
    // not match.
    EXPECT_EQ(FindIgnoringCase(folder.Path() / "kampagne\xC3\xA9.dat"),
              folder.Path() / "kampagne\xC3\xA9.dat");
}
#endif

}  // namespace
}  // namespace tarvik::test
