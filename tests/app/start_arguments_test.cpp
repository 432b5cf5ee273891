// Tests of the window's start arguments: a file, --help, --version, and what is left out.
#include "app/start_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvik_version.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using Request = StartArguments::Request;

// The rows fix the request, the file and the exact wording of the problem together, so a change to
// any message text in ReadStartArguments has to be made here as well.
TEST(StartArguments, AreReadAsThePlayerMeantThem) {
    const std::string unknownFrob =
        "\"--frob\" is not an option of Tarvik, so it was left out. Tarvik takes the mission "
        "file to open, --help or --version.";
    // An empty file means that none is to be opened. A request for help or the version wins over
    // the rest: the fifth row gives neither its file nor a problem for "--frob". In the last row
    // "-" is refused as an option, while "--" ends the options, so "--help" after it counts as a
    // second file. The two problems are joined by one line break, in that order.
    const struct {
        std::vector<fs::path> arguments;
        Request request;
        fs::path file;
        std::string problem;
    } cases[] = {
        {{}, Request::Window, "", ""},
        {{"campgn01.mis"}, Request::Window, "campgn01.mis", ""},
        {{"--", "-odd name.mis"}, Request::Window, "-odd name.mis", ""},
        {{"--help"}, Request::Help, "", ""},
        {{"a.mis", "--version", "--frob"}, Request::Version, "", ""},
        {{"--frob", "campgn01.mis"}, Request::Window, "campgn01.mis", unknownFrob},
        {{"a.mis", "b.mis"},
         Request::Window,
         "",
         "Tarvik opens one mission file at a time, but was given 2: a.mis, b.mis. None of them "
         "was opened; press Open Mission File to choose one."},
        {{"-", "a.mis", "--", "--help"},
         Request::Window,
         "",
         "\"-\" is not an option of Tarvik, so it was left out. Tarvik takes the mission file to "
         "open, --help or --version.\nTarvik opens one mission file at a time, but was given 2: "
         "a.mis, --help. None of them was opened; press Open Mission File to choose one."},
    };
    for (const auto& [arguments, request, file, problem] : cases) {
        std::string line;
        for (const fs::path& argument : arguments) {
            line += argument.string() + " ";
        }
        // The expectations below are shared by all rows, so the trace is what tells which
        // arguments failed.
        SCOPED_TRACE(line);
        const StartArguments given = ReadStartArguments(arguments);
        EXPECT_EQ(given.request, request);
        EXPECT_EQ(given.file, file);
        EXPECT_EQ(given.problem, problem);
    }
}

// In a terminal each line fits 80 columns; in a message box, which wraps lines to its own
// width, each paragraph is one line, and the program is named as the player started it.
TEST(StartArguments, HelpAndVersionAreMadeForWhereTheyAreShown) {
    EXPECT_EQ(VersionText(AnswerIn::Terminal), "tarvik " TARVIK_VERSION "\n");
    EXPECT_EQ(VersionText(AnswerIn::Dialog), "tarvik.exe " TARVIK_VERSION);
    const std::string terminal = HelpText(AnswerIn::Terminal);
    EXPECT_TRUE(terminal.starts_with("Usage: tarvik [MISSION FILE]\n"));
    EXPECT_NE(terminal.find("--version"), std::string::npos);
    // The index of the line break minus the start is the length without the break. A line of 79
    // characters passes and one of 80 fails, which leaves the last column of an 80-column terminal
    // free.
    for (std::size_t start = 0; start < terminal.size();) {
        const std::size_t end = terminal.find('\n', start);
        EXPECT_LE(end - start, 79U) << terminal.substr(start, end - start);
        start = end + 1;
    }

    const std::string box = HelpText(AnswerIn::Dialog);
    EXPECT_TRUE(box.starts_with("Usage: tarvik.exe [MISSION FILE]\n\n")) << box;
    EXPECT_NE(box.find("tarvik.exe --version"), std::string::npos);
    EXPECT_NE(box.find("tarvik-cli.exe help"), std::string::npos);
    // The paragraphs of the terminal's text, each whole in the box.
    EXPECT_NE(box.find("massage its flights, write it back"), std::string::npos) << box;
    EXPECT_NE(box.find("when it is started there"), std::string::npos) << box;
    EXPECT_EQ(box.find("\n\n\n"), std::string::npos);
    // The search goes on two characters after each break, past a whole pair. A lone break inside a
    // paragraph is therefore met as the first of two characters, the second of which is a letter,
    // and fails the comparison.
    for (std::size_t end = box.find('\n'); end != std::string::npos;
         end = box.find('\n', end + 2)) {
        EXPECT_EQ(box.substr(end, 2), "\n\n") << "a paragraph broken at " << end << ": " << box;
    }
}

}  // namespace
}  // namespace tarvik::test
