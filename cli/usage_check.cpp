// The usage check: a command line tarvik-cli cannot take, refused saying what was expected.
#include "cli/usage_check.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "cli/nearest_name.h"

namespace tarvik::cli {
namespace {

using Words = std::span<const std::string>;

// std::tolower is undefined for a negative char, as the bytes of a UTF-8 word can be, hence the
// unsigned char.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ")) + items[i];
    }
    return text;
}

bool IsHelpRequest(std::string_view word) {
    return word == "-h" || word == "--help";
}

// As the parser tells an option from a value: a dash and more, unless it is a negative number
// (--seed -5). A lone "-" is a value: standard output.
bool LooksLikeOption(std::string_view word) {
    return word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1]));
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // The filter that accepts all is needed: without one, CLI11 returns the subcommands it has
    // parsed so far, not those it knows.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        names.push_back(command->get_name());
    }
    return names;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        // CLI11 keeps names without their dashes; they are put back so that they compare with the
        // word as typed. A purely positional argument has neither kind of name and adds nothing.
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
    }
    return names;
}

std::vector<const CLI::Option*> Positionals(const CLI::App& command) {
    return command.get_options([](const CLI::Option* option) { return option->get_positional(); });
}

// Empty when NearestName finds nothing, so that callers can append it without a test.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& names) {
    const std::optional<std::string> nearest = NearestName(word, names);
    return nearest ? "; did you mean " + Quoted(*nearest) + "?" : "";
}

std::string UnknownOption(std::string_view name, const CLI::App& command) {
    const std::string where = command.get_parent() == nullptr ? "" : " for " + command.get_name();
    return "unknown option " + Quoted(name) + where + DidYouMean(name, OptionNames(command));
}

// Before any command: an option of a command is told where it goes.
std::string UnknownProgramOption(const std::string& name, const CLI::App& app) {
    // The first command that knows the option supplies the example, with its arguments filled in:
    // for --x of a command c that takes FILE the message ends in "as in tarvik-cli c FILE --x".
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (command->get_option_no_throw(name) != nullptr) {
            std::string example = "tarvik-cli " + command->get_name();
            for (const CLI::Option* argument : Positionals(*command)) {
                example += " " + argument->get_name();
            }
            return "unknown option " + Quoted(name) + " before the command; " + name +
                   " goes after it, as in " + example + " " + name;
        }
    }
    return UnknownOption(name, app);
}

// "unexpected argument 'x.mis' (massage takes one MISSION)", the words in the order given.
[[noreturn]] void Surplus(Words words, const std::string& whatIsTaken) {
    std::string quoted;
    for (const std::string& word : words) {
        quoted += (quoted.empty() ? "" : " ") + Quoted(word);
    }
    throw UsageSlip((words.size() == 1 ? "unexpected argument " : "unexpected arguments ") +
                    quoted + " (" + whatIsTaken + ")");
}

const CLI::App& FindCommand(const CLI::App& app, const std::string& word) {
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        // check_name follows the command's own settings for case and aliases, so a word is matched
        // here as the parser would match it.
        if (command->check_name(word)) {
            return *command;
        }
    }
    const std::vector<std::string> commands = CommandNames(app);
    // "help" and "version" are no subcommands, but CheckedArguments takes them, so a misspelt word
    // may be led to them. The list shown when nothing is near leaves them out.
    std::vector<std::string> words = commands;
    words.insert(words.end(), {"help", "version"});
    const std::string advice = NearestName(word, words) ? DidYouMean(word, words)
                                                        : "; the commands are " + Listed(commands);
    throw UsageSlip("unknown command " + Quoted(word) + advice);
}

std::string Takes(const CLI::Option& option) {
    const std::string type = option.get_type_name();
    if (type == kFileValue) {
        return "the path of a file";
    }
    if (type == kFolderValue) {
        return "the path of a folder";
    }
    if (type == kNumberValue) {
        return "a whole number";
    }
    return "a value";
}

std::string Lowered(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

struct OptionWord {
    std::string name;  // --name or -n
    std::optional<std::string> value;
};

// --name, --name=value, -n or -nvalue.
OptionWord SplitOption(const std::string& word) {
    const bool isLong = word.starts_with("--");
    // A long name without "=" gives npos, which the next test takes as no value. "--seed=5" splits
    // into "--seed" and "5", "-n5" into "-n" and "5", while "--seed=" has a value that is empty,
    // not a missing one.
    const std::size_t nameEnd = isLong ? word.find('=') : 2;
    if (nameEnd >= word.size()) {
        return {word, std::nullopt};
    }
    return {word.substr(0, nameEnd), word.substr(nameEnd + (isLong ? 1 : 0))};
}

// The words after the command's name: its options, each once and with its value, and its
// arguments, each one given.
void CheckCommandWords(const CLI::App& command, Words words) {
    const auto optionsEnd = std::ranges::find(words, "--");
    // Searched before anything is checked, so that a mistake earlier on the line does not stand in
    // the way of the help. After "--" the same word is an argument.
    if (std::any_of(words.begin(), optionsEnd, IsHelpRequest)) {
        return;
    }
    const std::vector<const CLI::Option*> expected = Positionals(command);
    std::size_t argumentCount = 0;
    // From the first argument too many on, every word the command cannot take, in their order.
    std::vector<std::string> surplus;
    // Holds the options themselves, not the names typed, so the long and the short name of one
    // option count as the same option given twice.
    std::set<const CLI::Option*> given;
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (word == optionsEnd) {
            continue;
        }
        // Behind the first "--" even a word with a dash is an argument, a second "--" included.
        // Without a "--" optionsEnd is the end, and no word lies behind it.
        if (word > optionsEnd || !LooksLikeOption(*word)) {
            if (++argumentCount > expected.size()) {
                surplus.push_back(*word);
            }
            continue;
        }
        const OptionWord option = SplitOption(*word);
        const CLI::Option* known = command.get_option_no_throw(option.name);
        std::string problem;
        if (known == nullptr) {
            problem = UnknownOption(option.name, command);
        } else if (!given.insert(known).second) {
            problem = option.name + " is given twice; give it once";
        } else if (known->get_expected_max() == 0) {
            if (option.value) {
                problem = option.name + " takes no value, but was given " + Quoted(*option.value);
            }
        } else if (!option.value) {
            // Moving the iterator onto the value keeps the loop from counting it as an argument.
            // In "--seed -5" the "-5" is taken, as a digit follows its dash; "--" or another
            // option leaves the value missing. The test for the end comes first, before the word
            // is read.
            const auto value = word + 1;
            if (value == words.end() || value == optionsEnd || LooksLikeOption(*value)) {
                problem = option.name + " takes " + Takes(*known) + ", and none follows it";
            } else {
                word = value;
            }
        }
        // The first mistake on the line decides the message. With one argument expected, "a --bad
        // b" is refused for --bad at once, but in "a b --bad" the b came first, so --bad joins it
        // in the list of unexpected arguments.
        if (!problem.empty()) {
            if (surplus.empty()) {
                throw UsageSlip(problem);
            }
            surplus.push_back(*word);
        }
    }

    std::vector<std::string> names;
    for (const CLI::Option* option : expected) {
        names.push_back(option->get_name());
    }
    if (!surplus.empty()) {
        Surplus(surplus, command.get_name() + " takes " +
                             (expected.empty() ? "options only" : "one " + Listed(names)));
    }
    // Arguments fill the expected ones in order, so those from argumentCount on were not given.
    // The count is no larger than the list here, as surplus words have thrown above.
    for (std::size_t i = argumentCount; i < expected.size(); ++i) {
        if (expected[i]->get_required()) {
            throw UsageSlip(command.get_name() + " needs " + expected[i]->get_name() + ": " +
                            Lowered(expected[i]->get_description()));
        }
    }
}

}  // namespace

std::vector<std::string> CheckedArguments(const CLI::App& app, std::vector<std::string> arguments) {
    const std::string program = arguments.empty() ? app.get_name() : arguments.front();
    // The view shares the storage of arguments, which has to stay unchanged while it is used. The
    // minimum keeps subspan in range when not even the program's name was given.
    const Words words = Words(arguments).subspan(std::min<std::size_t>(1, arguments.size()));
    if (words.empty()) {
        throw UsageSlip("no command given; the commands are " + Listed(CommandNames(app)));
    }
    const std::string& first = words.front();
    if (IsHelpRequest(first)) {
        return arguments;
    }
    // Stands before the general option test below, which would refuse -V and --version as unknown.
    if (first == "-V" || first == "--version" || SameIgnoringCase(first, "version")) {
        if (words.size() > 1) {
            Surplus(words.subspan(1), "version takes no argument");
        }
        return {program, "--version"};
    }
    if (LooksLikeOption(first)) {
        throw UsageSlip(UnknownProgramOption(SplitOption(first).name, app));
    }
    if (SameIgnoringCase(first, "help")) {
        if (words.size() == 1) {
            return {program, "--help"};
        }
        const CLI::App& command = FindCommand(app, words[1]);
        if (words.size() > 2) {
            Surplus(words.subspan(2), first + " takes one command name");
        }
        // Passes on the command's own name, not the word as typed, which may be an alias or differ
        // in case.
        return {program, command.get_name(), "--help"};
    }
    CheckCommandWords(FindCommand(app, first), words.subspan(1));
    return arguments;
}

}  // namespace tarvik::cli
