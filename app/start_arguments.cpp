// What the window is given on its command line, and the texts of --help and --version.
#include "app/start_arguments.h"

#include <vector>

#include "tarvik_version.h"
#include "usecases/player_paths.h"
#include "usecases/wrapped_text.h"

namespace tarvik {
namespace {

bool IsOption(const std::filesystem::path& argument) {
    // native() holds wchar_t on Windows and char elsewhere; comparing with '-' works for both. The
    // empty check must come first, since front() needs a character. A lone "-" counts as an
    // option.
    const auto& text = argument.native();
    return !text.empty() && text.front() == '-';
}

constexpr const char* kWhatItDoes =
    "The window of Tarvik: open a campaign mission file (campgn??.mis), massage its flights, "
    "write it back, and make a report of its missions before or after.";
constexpr const char* kWhereItStarts =
    "It starts in the simulator's Utility8 folder (the one holding Tarvik.ini) when it is "
    "started there or lies there, else in the one chosen last time, or it asks for it. A "
    "mission file given on its command line is opened at once, as Open Mission File opens one.";

// Puts a line break only between entries, so a single problem has none before or after it.
void Add(std::string& problem, const std::string& line) {
    problem += (problem.empty() ? "" : "\n") + line;
}

}  // namespace

// main calls this twice: before Qt starts, using only the request, and again once Qt has removed
// its own options. With "-style fusion a.mis" the first pass notes a problem and two files, which
// main drops; the second sees a.mis alone.
StartArguments ReadStartArguments(std::span<const std::filesystem::path> arguments) {
    StartArguments given;
    std::vector<std::filesystem::path> files;
    bool optionsEnded = false;
    for (const std::filesystem::path& argument : arguments) {
        // After "--" even a name such as "-a.mis" is taken as a file.
        if (optionsEnded || !IsOption(argument)) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            given.request = StartArguments::Request::Help;
            // Returns at once, so "a.mis --help" leaves file empty, while problems noted from
            // earlier arguments stay in the result.
            return given;
        } else if (argument == "--version") {
            given.request = StartArguments::Request::Version;
            return given;
        } else {
            // Reading goes on after an unknown option: "-x a.mis" gives both a problem and the
            // file a.mis.
            Add(given.problem, "\"" + ShownPath(argument) +
                                   "\" is not an option of Tarvik, so it was left out. Tarvik "
                                   "takes the mission file to open, --help or --version.");
        }
    }
    // Two or more files leave file empty, so none is picked over the others; the problem names
    // them all.
    if (files.size() == 1) {
        given.file = files.front();
    } else if (files.size() > 1) {
        Add(given.problem, OneFileAtATime(files));
    }
    return given;
}

std::string HelpText(AnswerIn where) {
    // The dialog's text keeps its paragraphs as single long lines and ends without a line break;
    // the terminal's is wrapped to kTerminalWidth and ends with one.
    if (where == AnswerIn::Dialog) {
        return std::string("Usage: tarvik.exe [MISSION FILE]\n\n") + kWhatItDoes + "\n\n" +
               kWhereItStarts +
               "\n\n"
               // Short enough never to be broken inside an option's name.
               "tarvik.exe --help shows this text.\n\n"
               "tarvik.exe --version shows the version.\n\n"
               "tarvik-cli.exe does the same without a window: see tarvik-cli.exe help.";
    }
    return "Usage: tarvik [MISSION FILE]\n" +
           WrappedText(std::string(kWhatItDoes) + "\n" + kWhereItStarts, kTerminalWidth) +
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "tarvik-cli does the same without a window: see tarvik-cli help.\n";
}

std::string VersionText(AnswerIn where) {
    // The texts are joined at compile time, so TARVIK_VERSION must be a string literal.
    return where == AnswerIn::Dialog ? "tarvik.exe " TARVIK_VERSION : "tarvik " TARVIK_VERSION "\n";
}

std::string OneFileAtATime(std::span<const std::filesystem::path> files) {
    std::string names;
    for (const std::filesystem::path& file : files) {
        names += (names.empty() ? "" : ", ") + ShownPath(file);
    }
    return "Tarvik opens one mission file at a time, but was given " +
           std::to_string(files.size()) + ": " + names +
           ". None of them was opened; press Open Mission File to choose one.";
}

}  // namespace tarvik
