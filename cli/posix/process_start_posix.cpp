// tarvik-cli's start on POSIX: broken pipes as failed writes, a wait for the reader, the arguments.
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/process_start.h"

namespace tarvik::cli {
namespace {

// Waits until the reader of the process's standard output has taken every byte written to
// it, and tells whether it did: false when the reader went away first (head -2 after two
// lines). Standard output that is no pipe, or a pipe the system cannot look into, counts as
// taken once the writes succeeded.
bool StandardOutputTaken() {
    struct stat info {};
    if (fstat(STDOUT_FILENO, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        return true;
    }
    constexpr int kPollMilliseconds = 10;
    while (true) {
        int unread = 0;
        if (ioctl(STDOUT_FILENO, FIONREAD, &unread) != 0 || unread == 0) {
            return true;
        }
        // No events asked for: the poll ends early only when the reader closes its end.
        pollfd reader{.fd = STDOUT_FILENO, .events = 0, .revents = 0};
        if (poll(&reader, 1, kPollMilliseconds) > 0 && (reader.revents & (POLLERR | POLLHUP))) {
            return false;
        }
    }
}

}  // namespace

Console PrepareStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
    // A terminal stays open when a program in it ends.
    return Console{std::cout, std::cerr, &StandardOutputTaken, nullptr, {}};
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace tarvik::cli
