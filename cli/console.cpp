#include "cli/console.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "files/error.h"

namespace tarvik::cli {

namespace {

constexpr const char* kStandardOutput = "standard output";

std::string ClosedBefore(std::string_view what) {
    return "it was closed before the whole " + std::string(what) + " was read";
}

}  // namespace

void Console::Message(std::string_view text) const {
    err << text << '\n' << std::flush;
}

void Console::Flush() const {
    if (!out.flush()) {
        const int code = errno;
        throw FileError(kStandardOutput, FileAction::Write,
                        code == EPIPE && !delivered.empty()
                            ? ClosedBefore(delivered)
                            : std::generic_category().message(code));
    }
    // Written a piece at a time, so that the cause of the failure is long gone.
    if (!err.flush()) {
        throw FileError("standard error", FileAction::Write, "");
    }
}

void Console::Deliver(std::string_view what) const {
    delivered = what;
    const std::string closedEarly = ClosedBefore(what);
    // A reader that went before the last write shows as a broken pipe, one that went after
    // it as bytes it never took: the same to the player.
    if (!out.flush()) {
        const int code = errno;
        throw FileError(kStandardOutput, FileAction::Write,
                        code == EPIPE ? closedEarly : std::generic_category().message(code));
    }
    if (outTaken != nullptr && !outTaken()) {
        throw FileError(kStandardOutput, FileAction::Write, closedEarly);
    }
}

}  // namespace tarvik::cli
