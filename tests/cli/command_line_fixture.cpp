// The command-line tests' fixture: the sample install copied, the runs, texts and files read.
#include "command_line_fixture.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <streambuf>

#include "cli/command_line.h"
#include "cli/console.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

// Runs the command line inside the test process on a private copy of the sample install and gives
// back its exit status and output. A text line is split into words and goes through RunWords or
// the full-disk variant to RunInto, which builds the console around the given streams. The
// constructor makes the copy's Utility8 folder current, so the relative paths in commands and
// helpers resolve inside that copy. Snapshot and ChangedSince compare the copy's files by content
// around a run, and the free functions pick lines, values and bytes out of the results.
fs::path CopyOf(const fs::path& install, const fs::path& work) {
    fs::copy(install, work / "sim", fs::copy_options::recursive);
    return fs::canonical(work / "sim");
}

// A stream's buffer that takes nothing, failing as a write to a full disk does.
class FullDisk final : public std::streambuf {
  protected:
    // No put area is ever set, so each character written ends up here. Returning eof makes the
    // ostream set its badbit, and errno keeps the reason for code that reports it.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
};

CommandRun RunInto(std::ostream& out, const std::vector<std::string>& words,
                   void (*waitForKey)() = nullptr) {
    std::vector<std::string> arguments{"tarvik-cli"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::ostringstream err;
    const cli::Console console{out, err, nullptr, waitForKey, {}};
    const int status = cli::RunCommandLine(arguments, console);
    // The output text stays empty because the stream may have none to give, as with FullDisk;
    // RunWords fills it in from its own string stream.
    return CommandRun{.status = status, .out = {}, .err = err.str()};
}

}  // namespace

// Members are built in declaration order: both source paths are made absolute while the old
// current folder still stands, work_ exists before the copy goes into it, and startFolder_ comes
// last because it needs the finished copy.
CommandLineFixture::CommandLineFixture()
    : testData_(fs::absolute(TARVIK_CLI_TEST_DATA)),
      sampleInstall_(fs::absolute(TARVIK_SAMPLE_INSTALL)),
      sim_(CopyOf(sampleInstall_, work_.Path())),
      settings_(work_.Path() / "config"),
      startFolder_(sim_ / "Utility8") {}

CommandRun CommandLineFixture::RunWords(const std::vector<std::string>& words,
                                        void (*waitForKey)()) {
    std::ostringstream out;
    CommandRun run = RunInto(out, words, waitForKey);
    run.out = out.str();
    return run;
}

CommandRun CommandLineFixture::Run(std::string_view line) {
    return RunWords(Words(line));
}

CommandRun CommandLineFixture::RunIntoFullOutput(std::string_view line) {
    FullDisk full;
    std::ostream out(&full);
    return RunInto(out, Words(line));
}

fs::path CommandLineFixture::Golden(const std::string& name) const {
    return testData_ / "golden" / name;
}

fs::path CommandLineFixture::Fixture(const std::string& name) const {
    return testData_ / "fixtures" / name;
}

fs::path CommandLineFixture::Sample(const std::string& pathInside) const {
    return sampleInstall_ / pathInside;
}

// The target is relative to the current folder, and copy_file throws if it exists, so a name can
// be copied only once per test.
void CommandLineFixture::CopyFixture(const std::string& name) const {
    for (const char* extension : {".mis", ".dat"}) {
        fs::copy_file(Fixture(name + extension), "../campaign/" + name + extension);
    }
}

fs::path CommandLineFixture::CampaignOutsideTheInstall() const {
    const fs::path folder = Work() / "outside";
    fs::create_directories(folder);
    for (const char* name : {"campgn01.mis", "campgn01.dat"}) {
        fs::copy_file(sim_ / "campaign" / name, folder / name);
    }
    return folder;
}

bool CommandLineFixture::MakeLink(const fs::path& leadsTo, const fs::path& link) {
    std::error_code refused;
    // A relative link target is resolved from the link's own folder, not the current one:
    // "campgn01.mis" for a link in ../campaign means ../campaign/campgn01.mis. The link itself
    // still stores leadsTo as given.
    const fs::path target = leadsTo.is_absolute() ? leadsTo : link.parent_path() / leadsTo;
    if (fs::is_directory(target)) {
        fs::create_directory_symlink(leadsTo, link, refused);
    } else {
        fs::create_symlink(leadsTo, link, refused);
    }
    return !refused && fs::is_symlink(link);
}

FolderSnapshot CommandLineFixture::Snapshot() const {
    FolderSnapshot files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sim_)) {
        // is_regular_file follows links, so a link to a file would pass without the second test.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files[fs::relative(entry.path(), sim_).generic_string()] = FileText(entry.path());
        }
    }
    return files;
}

// The first pass finds removed and changed files, the second only added ones, so no path is listed
// twice.
std::vector<std::string> CommandLineFixture::ChangedSince(const FolderSnapshot& before) const {
    const FolderSnapshot after = Snapshot();
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != bytes) {
            paths.push_back(path);
        }
    }
    for (const auto& [path, bytes] : after) {
        if (!before.contains(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream text{std::string(line)};
    for (std::string word; text >> word;) {
        words.push_back(word);
    }
    return words;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string(text)};
    // A final line end adds no empty line, but blank lines between others are kept: "a\n\nb\n"
    // gives "a", "" and "b".
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string SummaryValue(std::string_view summary, std::string_view label) {
    // The colon belongs to the match, so "Retyped" does not pick up the line "Retyped to Offensive
    // Patrol: 1".
    const std::string start = std::string(label) + ":";
    for (const std::string& line : Lines(summary)) {
        if (line.starts_with(start)) {
            const std::size_t value = line.find_first_not_of(' ', start.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

int LinesHolding(std::string_view text, std::string_view part) {
    const std::vector<std::string> lines = Lines(text);
    return static_cast<int>(std::ranges::count_if(
        lines, [part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// Searching line by line is what ties ^ and $ to each line.
bool HasLineMatching(std::string_view text, const std::string& expression) {
    const std::regex pattern(expression);
    const std::vector<std::string> lines = Lines(text);
    return std::ranges::any_of(
        lines, [&pattern](const std::string& line) { return std::regex_search(line, pattern); });
}

std::string Literally(std::string_view text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // In the replacement, $& stands for the matched character, so "a.b" becomes "a\.b".
    return std::regex_replace(std::string(text), special, R"(\$&)");
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileText(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

void PatchInt32(const fs::path& file, std::uint64_t offset, std::int32_t value) {
    std::string bytes = FileText(file);
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::uint64_t i = 0; i < 4; ++i) {
        // The lowest byte goes first: 99 is stored as 63 00 00 00 in hexadecimal. An offset past
        // the end makes at() throw before anything is written back, so the file never grows.
        bytes.at(offset + i) = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    WriteFileText(file, bytes);
}

::testing::AssertionResult SameBytes(const fs::path& file, const fs::path& expected) {
    const std::string bytes = FileText(file);
    const std::string wanted = FileText(expected);
    if (bytes == wanted) {
        return ::testing::AssertionSuccess();
    }
    // The comparison stops at the end of the shorter text, so when one file is the beginning of
    // the other, the reported byte is the shorter one's size.
    const auto parted = std::ranges::mismatch(bytes, wanted).in1 - bytes.begin();
    return ::testing::AssertionFailure()
           << file.string() << " (" << bytes.size() << " bytes) differs from " << expected.string()
           << " (" << wanted.size() << " bytes) from byte " << parted << " on";
}

}  // namespace tarvik::test
