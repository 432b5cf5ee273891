// Times commands taking turns, so that every one meets the machine's other work alike: a
// command's time is read against the others' of the same round, never of another minute.
//   interleaved_runs ROUNDS NAME=COMMAND...
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_usage.h"

// Parses every NAME=COMMAND first, then runs the commands one at a time, each waited for before
// the next starts, so they never compete with each other. Rounds form the outer loop and commands
// the inner one. A bad argument ends the program with status 2 before anything has run; a failed
// run ends it with status 1, after the lines already printed.
extern char** environ;

namespace {

struct Command {
    std::string name;
    std::vector<std::string> words;
};

// NAME=COMMAND, the command split at its spaces; none when there is no name.
bool ParseCommand(const std::string& argument, Command& command) {
    const std::size_t equals = argument.find('=');
    // Only the first equals sign separates, so the command may contain more of them.
    if (equals == 0 || equals == std::string::npos) {
        return false;
    }
    command.name = argument.substr(0, equals);
    // Quotes have no meaning here: "a=ls -l" gives the name a and the words ls and -l, and an
    // argument with spaces inside it can't be passed.
    std::istringstream words(argument.substr(equals + 1));
    for (std::string word; words >> word;) {
        command.words.push_back(word);
    }
    return !command.words.empty();
}

// The wall time of one run in milliseconds, its output discarded; negative when it failed.
double TimedRun(const Command& command) {
    // The pointers lead into command.words, which must stay unchanged until the spawn; the list
    // has to end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& word : command.words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Taken before the spawn, so the time includes creating the process.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: after a failed spawn there is no child to wait for, and the exit code
    // means something only when the child exited by itself, not by a signal.
    if (failure != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = tarvik::test::AnswerUsage(
            argc, argv, -1,
            "interleaved_runs ROUNDS NAME=COMMAND...\n"
            "Runs every COMMAND once in each of ROUNDS rounds, after one round that warms the\n"
            "caches, and prints each timed run as: ROUND NAME MILLISECONDS. The commands take\n"
            "turns, every other round in the opposite order; a COMMAND is split at its spaces\n"
            "and its output is discarded.")) {
        return *status;
    }
    // atoi gives 0 for text that isn't a number, which the check on rounds then refuses.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    // Held to 0 because a negative count would turn into a huge size.
    std::vector<Command> commands(static_cast<std::size_t>(std::max(argc - 2, 0)));
    bool valid = rounds > 0 && !commands.empty();
    for (std::size_t i = 0; valid && i < commands.size(); ++i) {
        valid = ParseCommand(argv[i + 2], commands[i]);
    }
    if (!valid) {
        std::fprintf(stderr, "usage: interleaved_runs ROUNDS NAME=COMMAND...\n");
        return 2;
    }
    // Round 0 is the unprinted warm-up, so ROUNDS = 3 runs each command four times and prints
    // rounds 1 to 3.
    for (int round = 0; round <= rounds; ++round) {
        for (const Command& command : commands) {
            const double milliseconds = TimedRun(command);
            if (milliseconds < 0) {
                std::fprintf(stderr, "interleaved_runs: %s failed\n", command.name.c_str());
                return 1;
            }
            if (round > 0) {
                std::printf("%d %s %.3f\n", round, command.name.c_str(), milliseconds);
            }
        }
        // With A and B, round 0 runs A B, round 1 B A and round 2 A B, so neither is always first.
        std::reverse(commands.begin(), commands.end());
    }
    return 0;
}
