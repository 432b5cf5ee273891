#include "cli/standard_output.h"

#ifndef _WIN32
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tarvik::cli {

#ifdef _WIN32
// Windows reports a write to a pipe without a reader as a failed write, and keeps no count of
// the bytes a reader has not yet taken.
bool StandardOutputTaken() {
    return true;
}

void KeepRunningOnBrokenPipes() {}
#else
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

void KeepRunningOnBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}
#endif

}  // namespace tarvik::cli
