// The fixture of the command-line tests, and the helpers they share to read texts and files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/scoped_current_folder.h"
#include "support/scoped_settings_folder.h"
#include "support/temporary_folder.h"

namespace tarvik::test {

// What one run of tarvik-cli's command line gave: its exit status and both streams as written.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The mission file of the sample campaign, as a player in the Utility8 folder names it.
inline constexpr const char* kMission = "../campaign/campgn01.mis";

// Every plain file under a folder (links left out) with its bytes, by its path inside it.
using FolderSnapshot = std::map<std::string, std::string>;

// The tests of the commands, run in this process through their Console on string streams, each
// on a fresh copy of the sample install (examples/sim). The copy's Utility8 folder is the
// current folder while a test runs, as the program is started from it: the golden outputs and
// the messages name the files by their paths from there (../campaign/campgn01.mis). Settings of
// its own, so that no Utility8 folder the tester chose in the window takes part.
class CommandLineFixture : public ::testing::Test {
  protected:
    CommandLineFixture();

    // Runs the command line on these words, the program's name put before them; with
    // waitForKey, in a console window of its own that closes when it ends.
    static CommandRun RunWords(const std::vector<std::string>& words,
                               void (*waitForKey)() = nullptr);
    // Runs a command line of words without spaces of their own, given as one text.
    static CommandRun Run(std::string_view line);
    // The same with a standard output that takes nothing, as one on a full disk.
    static CommandRun RunIntoFullOutput(std::string_view line);

    // The copy of the install, its path spelled out; and the temporary folder it is in.
    const std::filesystem::path& Sim() const { return sim_; }
    const std::filesystem::path& Work() const { return work_.Path(); }
    const ScopedSettingsFolder& Settings() const { return settings_; }

    // A file of the source tree: a golden output, a fixture, a file of the sample install.
    std::filesystem::path Golden(const std::string& name) const;
    std::filesystem::path Fixture(const std::string& name) const;
    std::filesystem::path Sample(const std::string& pathInside) const;
    // Copies a fixture campaign (NAME.mis and NAME.dat) into the campaign folder.
    void CopyFixture(const std::string& name) const;
    // Copies the sample campaign into a folder beside the install's copy, which lies in no
    // simulator installation; returns that folder.
    std::filesystem::path CampaignOutsideTheInstall() const;

    // Makes a symbolic link; false where the system makes none (Windows without the right to).
    static bool MakeLink(const std::filesystem::path& leadsTo, const std::filesystem::path& link);

    FolderSnapshot Snapshot() const;
    // The paths under the copy that were added, removed or changed since the snapshot.
    std::vector<std::string> ChangedSince(const FolderSnapshot& before) const;

  private:
    // Spelled out before the test's own current folder stands.
    std::filesystem::path testData_;
    std::filesystem::path sampleInstall_;
    TemporaryFolder work_;
    std::filesystem::path sim_;
    ScopedSettingsFolder settings_;
    ScopedCurrentFolder startFolder_;
};

// The words of a command line given as one text, split at its spaces.
std::vector<std::string> Words(std::string_view line);
// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string> Lines(std::string_view text);
// The value of a summary line ("Seed:        7" gives "7"); empty when there is no such line.
std::string SummaryValue(std::string_view summary, std::string_view label);
// The number of lines that hold a text.
int LinesHolding(std::string_view text, std::string_view part);
// Whether a line of the text holds a match of the regular expression, as grep finds one: ^ and
// $ stand for the start and the end of the line.
bool HasLineMatching(std::string_view text, const std::string& expression);
// A text made a regular expression that matches it alone.
std::string Literally(std::string_view text);

std::string FileText(const std::filesystem::path& file);
void WriteFileText(const std::filesystem::path& file, std::string_view text);
// Stores a 32-bit little-endian value at a byte offset of a file.
void PatchInt32(const std::filesystem::path& file, std::uint64_t offset, std::int32_t value);
// Whether two files hold the same bytes; the failure says where they part.
::testing::AssertionResult SameBytes(const std::filesystem::path& file,
                                     const std::filesystem::path& expected);

}  // namespace tarvik::test
