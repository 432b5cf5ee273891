#include "cli/console.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "campaign/error.h"

namespace tarvik::cli {

void Console::Message(std::string_view text) const {
    err << text << '\n' << std::flush;
}

void Console::Deliver() const {
    if (!out.flush()) {
        throw FileError("standard output: cannot be written: " +
                        std::generic_category().message(errno));
    }
    if (outTaken != nullptr && !outTaken()) {
        throw FileError(
            "standard output: cannot be written: it was closed before the whole report was read");
    }
}

}  // namespace tarvik::cli
