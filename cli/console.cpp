#include "cli/console.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "files/error.h"

namespace tarvik::cli {

void Console::Message(std::string_view text) const {
    err << text << '\n' << std::flush;
}

void Console::Deliver() const {
    constexpr const char* kStandardOutput = "standard output";
    constexpr const char* kClosedEarly = "it was closed before the whole report was read";
    // A reader that went before the last write shows as a broken pipe, one that went after
    // it as bytes it never took: the same to the player.
    if (!out.flush()) {
        const int code = errno;
        throw FileError(kStandardOutput, FileAction::Write,
                        code == EPIPE ? kClosedEarly : std::generic_category().message(code));
    }
    if (outTaken != nullptr && !outTaken()) {
        throw FileError(kStandardOutput, FileAction::Write, kClosedEarly);
    }
}

}  // namespace tarvik::cli
