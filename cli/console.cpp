// The console's flushes and deliveries, a failure to write named after the stream and the text.
#include "cli/console.h"

#include <cerrno>
#include <ostream>
#include <string>
#include <system_error>

#include "files/error.h"

namespace tarvik::cli {

namespace {

constexpr const char* kStandardOutput = "standard output";

std::string ClosedBefore(std::string_view what) {
    return "it was closed before the whole " + std::string(what) + " was read";
}

// Flushes standard output; a broken pipe after a text was delivered on it is named after that
// text, as the player lost the end of it.
void FlushOut(std::ostream& out, const std::string& delivered) {
    if (!out.flush()) {
        const int code = errno;
        throw FileError(kStandardOutput, FileAction::Write,
                        code == EPIPE && !delivered.empty()
                            ? ClosedBefore(delivered)
                            : std::generic_category().message(code));
    }
}

}  // namespace

void Console::Message(std::string_view text) const {
    err << text << '\n' << std::flush;
}

void Console::Flush() const {
    FlushOut(out, delivered);
    // Written a piece at a time, so that the cause of the failure is long gone.
    if (!err.flush()) {
        throw FileError("standard error", FileAction::Write, "");
    }
}

void Console::FlushAfter(std::string_view change, std::string_view outcome) const {
    try {
        Flush();
    } catch (const FileError& error) {
        throw AllTheSame(error.what(), std::string(change), std::string(outcome));
    }
}

void Console::Deliver(std::string_view what) const {
    delivered = what;
    // A reader that went before the last write shows as a broken pipe, one that went after
    // it as bytes it never took: the same to the player.
    FlushOut(out, delivered);
    if (outTaken != nullptr && !outTaken()) {
        throw FileError(kStandardOutput, FileAction::Write, ClosedBefore(what));
    }
}

}  // namespace tarvik::cli
