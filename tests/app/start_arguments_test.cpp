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

TEST(StartArguments, AreReadAsThePlayerMeantThem) {
    const std::string unknownFrob =
        "\"--frob\" is not an option of Tarvik, so it was left out. Tarvik takes the mission "
        "file to open, --help or --version.";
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
        SCOPED_TRACE(line);
        const StartArguments given = ReadStartArguments(arguments);
        EXPECT_EQ(given.request, request);
        EXPECT_EQ(given.file, file);
        EXPECT_EQ(given.problem, problem);
    }
}

TEST(StartArguments, HelpAndVersionAreShortTexts) {
    EXPECT_EQ(VersionText(), "tarvik " TARVIK_VERSION "\n");
    EXPECT_TRUE(HelpText().starts_with("Usage: tarvik [MISSION FILE]\n"));
    EXPECT_NE(HelpText().find("--version"), std::string::npos);
}

}  // namespace
}  // namespace tarvik::test
